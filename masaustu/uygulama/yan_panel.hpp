#pragma once
// The side panel: sources, categories, upcoming deadlines and alerts, each
// row filtering the list.

namespace norvika {

class Baglam;
class Uygulama;

void yan_panel(Uygulama& u, Baglam& b);

}  // namespace norvika
