#pragma once
// The market strip on the left of the summary line: dollar, euro, gram gold
// and the stock index with their change.

namespace norvika {

class Baglam;
class Uygulama;

void piyasa_seridi(Uygulama& u, Baglam& b);

}  // namespace norvika
