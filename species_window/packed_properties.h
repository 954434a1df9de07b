// The packed property strings of the main window and its eleven controls: the byte records that the window's
// construction code hands to the bulk setter. They hold zero bytes, so each is a byte array with its length,
// never zero-terminated text. The strings are assembled at compile time from their entries, one call per
// entry in string order; every record of one class has the same entries in the same order.
//
// The header needs neither Qt nor a display, so tests that decode the strings use it on its own.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace Main::packed {

template <std::size_t N>
using Bytes = std::array<std::uint8_t, N>;

namespace entry {

// The name's letters and the space that separates it from the value (N counts the literal's final zero).
template <std::size_t N>
constexpr Bytes<N> Key(const char (&name)[N]) {
  Bytes<N> out{};
  for (std::size_t i = 0; i + 1 < N; ++i) out[i] = static_cast<std::uint8_t>(name[i]);
  out[N - 1] = ' ';
  return out;
}

template <std::size_t... Ns>
constexpr Bytes<(Ns + ... + 0)> Join(const Bytes<Ns>&... parts) {
  Bytes<(Ns + ... + 0)> out{};
  std::size_t at = 0;
  const auto append = [&](const auto& part) {
    for (const std::uint8_t byte : part) out[at++] = byte;
  };
  (append(parts), ...);
  return out;
}

// Two's complement, most significant byte first.
constexpr Bytes<4> BigEndian(std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  return {static_cast<std::uint8_t>(bits >> 24), static_cast<std::uint8_t>(bits >> 16),
          static_cast<std::uint8_t>(bits >> 8), static_cast<std::uint8_t>(bits)};
}

template <std::size_t N>
constexpr auto Int32(const char (&name)[N], std::int32_t value) {
  return Join(Key(name), BigEndian(value));
}

template <std::size_t N>
constexpr auto Boolean(const char (&name)[N], bool value) {
  return Join(Key(name), Bytes<1>{static_cast<std::uint8_t>(value ? 1 : 0)});
}

struct Rgb {
  std::uint8_t red, green, blue;
};
inline constexpr Rgb kWhite{0xFF, 0xFF, 0xFF};
inline constexpr Rgb kBlack{0x00, 0x00, 0x00};

template <std::size_t N>
constexpr auto Color(const char (&name)[N], Rgb color) {
  return Join(Key(name), Bytes<3>{color.red, color.green, color.blue});
}

// A 4-byte byte count, then the text's bytes (ASCII here, which is UTF-8), no terminator.
template <std::size_t N, std::size_t M>
constexpr auto String(const char (&name)[N], const char (&text)[M]) {
  Bytes<M - 1> bytes{};
  for (std::size_t i = 0; i + 1 < M; ++i) bytes[i] = static_cast<std::uint8_t>(text[i]);
  return Join(Key(name), BigEndian(static_cast<std::int32_t>(M - 1)), bytes);
}

}  // namespace entry

// What differs between the controls of one class: position and size in the window's content area, the four
// locks and the tab index.
struct Placement {
  std::int32_t left, top, width, height;
  bool lockLeft, lockTop, lockRight, lockBottom;
  std::int32_t tabIndex;
};

// The controls are reached by name alone, never by name and index; the smallest Int32 marks "no index".
inline constexpr std::int32_t kNoIndex = -2147483647 - 1;

// The twelve entries with which every control's record begins.
template <std::size_t N>
constexpr auto ControlHead(const char (&name)[N], const Placement& at) {
  using namespace entry;
  return Join(String("Name", name), Int32("Index", kNoIndex), Int32("Left", at.left), Int32("Top", at.top),
              Int32("Width", at.width), Int32("Height", at.height), Boolean("LockLeft", at.lockLeft),
              Boolean("LockTop", at.lockTop), Boolean("LockRight", at.lockRight),
              Boolean("LockBottom", at.lockBottom), Int32("TabPanelIndex", 0), Int32("TabIndex", at.tabIndex));
}

// The three entries with which every control's record ends: no data binding, no parent other than the window.
constexpr auto ControlTail() {
  using namespace entry;
  return Join(String("DataSource", ""), String("DataField", ""), String("InitialParent", ""));
}

template <std::size_t N>
constexpr auto ListboxRecord(const char (&name)[N], const Placement& at) {
  using namespace entry;
  return Join(ControlHead(name, at), Boolean("TabStop", true), Boolean("Visible", true), String("HelpTag", ""),
              Boolean("AutoDeactivate", true), Boolean("Enabled", true), Boolean("Border", true),
              Int32("ColumnCount", 5), String("ColumnWidths", "0,*,80,100,80"), Boolean("HasHeading", true),
              Boolean("UseFocusRing", false),
              String("InitialValue", "x\tSpecies\tMass [u]\tDiff. [mu]\tDiff. [V]"), Int32("HeadingIndex", -1),
              Boolean("ScrollbarHorizontal", false), Boolean("ScrollBarVertical", true),
              Int32("GridLinesHorizontal", 1), Int32("GridLinesVertical", 1), Int32("DefaultRowHeight", 30),
              Int32("_ScrollWidth", -1), String("TextFont", "System"), Int32("TextSize", 0),
              Boolean("Bold", false), Boolean("Italic", false), Boolean("Underline", false),
              Boolean("Hierarchical", false), Boolean("EnableDrag", false), Boolean("EnableDragReorder", false),
              Boolean("RequiresSelection", false), Int32("SelectionType", 0), Boolean("ColumnsResizable", false),
              Boolean("AutoHideScrollbars", true), ControlTail());
}

template <std::size_t N, std::size_t F>
constexpr auto EditFieldRecord(const char (&name)[N], const Placement& at, const char (&font)[F],
                               std::int32_t alignment) {
  using namespace entry;
  return Join(ControlHead(name, at), Boolean("TabStop", true), Boolean("Border", true),
              Boolean("Multiline", false), Boolean("ScrollbarHorizontal", false),
              Boolean("ScrollbarVertical", true), Boolean("Styled", false), Boolean("Password", false),
              Boolean("UseFocusRing", true), Color("TextColor", kBlack), Color("BackColor", kWhite),
              Boolean("Enabled", true), String("Format", ""), Boolean("Visible", true), String("HelpTag", ""),
              Boolean("AutoDeactivate", true), String("TextFont", font), Int32("TextSize", 0),
              Boolean("Bold", false), Boolean("Italic", false), Boolean("Underline", false), String("Text", ""),
              String("Mask", ""), Boolean("ReadOnly", false), Int32("LimitText", 0), Boolean("AcceptTabs", false),
              Int32("Alignment", alignment), ControlTail());
}

template <std::size_t N, std::size_t T, std::size_t F>
constexpr auto StaticTextRecord(const char (&name)[N], const Placement& at, const char (&text)[T],
                                std::int32_t textAlign, const char (&font)[F]) {
  using namespace entry;
  return Join(ControlHead(name, at), String("Text", text), Int32("TextAlign", textAlign),
              Color("TextColor", kBlack), Boolean("Multiline", false), Boolean("Enabled", true),
              Boolean("Visible", true), String("HelpTag", ""), Boolean("AutoDeactivate", true),
              String("TextFont", font), Int32("TextSize", 0), Boolean("Bold", false), Boolean("Italic", false),
              Boolean("Underline", false), ControlTail());
}

template <std::size_t N>
constexpr auto PopupMenuRecord(const char (&name)[N], const Placement& at) {
  using namespace entry;
  return Join(ControlHead(name, at), Boolean("TabStop", true), Boolean("Enabled", true),
              String("InitialValue", ""), Int32("ListIndex", 0), Boolean("Visible", true), String("HelpTag", ""),
              Boolean("AutoDeactivate", true), String("TextFont", "System"), Int32("TextSize", 0),
              Boolean("Bold", false), Boolean("Italic", false), Boolean("Underline", false), ControlTail());
}

// The window: its content area is 404 x 515 pixels, it cannot be made narrower than it opens nor lower than
// 300, and it has close and minimise buttons but no maximise button.
inline constexpr auto Window = [] {
  using namespace entry;
  return Join(Int32("Placement", 0), Int32("Width", 404), Int32("Height", 515), Int32("MinWidth", 404),
              Int32("MinHeight", 300), Int32("MaxWidth", 32000), Int32("MaxHeight", 32000), Int32("Frame", 0),
              Boolean("Composite", false), Boolean("HasBackColor", false), Color("BackColor", kWhite),
              String("Title", "Vellorin"), Boolean("Visible", true), Boolean("FullScreen", false),
              Boolean("MenuBarVisible", true), Boolean("CloseButton", true), Boolean("Resizeable", true),
              Boolean("LiveResize", true), Boolean("MaximizeButton", false), Boolean("MinimizeButton", true),
              Int32("MacProcID", 0));
}();

// The controls, in creation order. Only the list is locked on all four sides, so only it grows with the
// window; the species field, the hint and the three captions are locked left and top; the rest have no lock.
inline constexpr auto LBspecies = ListboxRecord("LBspecies", {20, 122, 364, 373, true, true, true, true, 1});
inline constexpr auto EF_SpeciesEnter =
    EditFieldRecord("EF_SpeciesEnter", {120, 14, 264, 22, true, true, false, false, 2}, "Lucida Sans Unicode", 0);
inline constexpr auto StaticText1 =
    StaticTextRecord("StaticText1", {20, 16, 100, 20, false, false, false, false, 3}, "Enter Species:", 0, "System");
inline constexpr auto StaticText2 =
    StaticTextRecord("StaticText2", {120, 42, 264, 14, true, true, false, false, 4},
                     "( for example:   fe,   54fe,   c 15n,   c2,   c o )", 1, "SmallSystem");
// The tab order of the magnet-value fields runs radius, field, detector-5 mass, not left to right.
inline constexpr auto EF_Radius =
    EditFieldRecord("EF_Radius", {112, 88, 80, 22, false, false, false, false, 5}, "System", 2);
inline constexpr auto EF_BField =
    EditFieldRecord("EF_BField", {20, 88, 80, 22, false, false, false, false, 6}, "System", 2);
inline constexpr auto EF_Det5Mass =
    EditFieldRecord("EF_Det5Mass", {204, 88, 80, 22, false, false, false, false, 7}, "System", 2);
inline constexpr auto StaticText3 =
    StaticTextRecord("StaticText3", {20, 68, 80, 14, true, true, false, false, 8}, "BField [G]", 1, "SmallSystem");
inline constexpr auto StaticText4 = StaticTextRecord("StaticText4", {112, 68, 80, 14, true, true, false, false, 9},
                                                     "Radius [mm]", 1, "SmallSystem");
inline constexpr auto StaticText5 = StaticTextRecord("StaticText5", {204, 68, 80, 14, true, true, false, false, 10},
                                                     "Mass at Det5", 1, "SmallSystem");
inline constexpr auto PM_ExitSlits =
    PopupMenuRecord("PM_ExitSlits", {296, 88, 88, 20, false, false, false, false, 11});

static_assert(Window.size() == 267 + 8, "the window record is 267 bytes plus its title");
static_assert(LBspecies.size() == 695);
static_assert(EF_SpeciesEnter.size() == 513);
static_assert(StaticText1.size() == 352);
static_assert(StaticText2.size() == 394);
static_assert(EF_Radius.size() == 494);
static_assert(EF_BField.size() == 494);
static_assert(EF_Det5Mass.size() == 496);
static_assert(StaticText3.size() == 353);
static_assert(StaticText4.size() == 354);
static_assert(StaticText5.size() == 355);
static_assert(PM_ExitSlits.size() == 332);

}  // namespace Main::packed
