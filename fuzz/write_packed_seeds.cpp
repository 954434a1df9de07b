// Writes the seed corpus of fuzz_packed_properties: the main window's record and records of each kind of
// control, each prefixed with the byte that picks the declarations it is decoded against (0 the window, 1 the
// list, 2 an edit field, 3 a static text, 4 the popup menu; 5 the union of all, which the list's record also
// seeds).
//
//   write_packed_seeds DIR
#include "species_window/packed_properties.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

template <std::size_t N>
bool Write(const std::string& folder, const char* name, std::uint8_t target, const Main::packed::Bytes<N>& record) {
  std::ofstream out(folder + "/" + name, std::ios::binary);
  out.put(static_cast<char>(target));
  out.write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_packed_seeds DIR\n");
    return 2;
  }
  namespace p = Main::packed;
  const std::string dir = argv[1];
  const bool ok = Write(dir, "window", 0, p::Window) && Write(dir, "LBspecies", 1, p::LBspecies) &&
                  Write(dir, "EF_SpeciesEnter", 2, p::EF_SpeciesEnter) && Write(dir, "EF_Radius", 2, p::EF_Radius) &&
                  Write(dir, "StaticText2", 3, p::StaticText2) && Write(dir, "StaticText5", 3, p::StaticText5) &&
                  Write(dir, "PM_ExitSlits", 4, p::PM_ExitSlits) && Write(dir, "LBspecies_union", 5, p::LBspecies);
  return ok ? 0 : 1;
}
