// Writes the manual page of velmor-cli, velmor-cli.1, at build time.
//
//   velmor-manpage PATH
#include <fstream>
#include <iostream>

#include "cli.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "Aufruf: velmor-manpage PFAD\n";
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary);
  out << velmor::cli::ManPage();
  out.close();
  if (!out) {
    std::cerr << "velmor-manpage: " << argv[1] << " kann nicht geschrieben werden\n";
    return 1;
  }
  return 0;
}
