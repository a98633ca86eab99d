#pragma once
// The side panel: the shown day's sources, the categories of the visible
// items, the next tax deadlines and the keyword alerts, each row narrowing
// the list (or, for a deadline, going to its day), with the buttons that
// open the filter, obligations and alerts windows.

namespace norvika {

class Baglam;
class Uygulama;

// Inside the left panel: a scroll area holding the sections.
void yan_panel(Uygulama& u, Baglam& b);

}  // namespace norvika
