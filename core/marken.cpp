#include "marken.h"

namespace velmor {

void Marken::Finish() {
  const size_t cells = static_cast<size_t>(Breite) * static_cast<size_t>(Hoehe);
  Kreis.clear();
  Gegeben.clear();
  if (!Loesungsfelder.empty()) {
    Kreis.assign(cells, 0);
    for (size_t i = 0; i < Loesungsfelder.size(); ++i) {
      Kreis[Index(Loesungsfelder[i].X, Loesungsfelder[i].Y)] = static_cast<int>(i) + 1;
    }
  }
  if (!Vorgaben.empty()) {
    Gegeben.assign(cells, false);
    for (const Zelle& z : Vorgaben) Gegeben[Index(z.X, z.Y)] = true;
  }
}

}  // namespace velmor
