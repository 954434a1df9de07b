// Decoding of packed property strings: the twelve records of the main window decode into exactly their
// entries, and malformed strings are rejected at the entry that is wrong, never read past their end.
#include "platform/properties.h"
#include "species_window/packed_properties.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <limits>
#include <map>
#include <ostream>
#include <string>
#include <vector>

// PrintTo sits in Qt's namespace, where QString is declared, so googletest finds it through
// argument-dependent lookup and prints a failing QString as quoted text instead of raw bytes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

using platform::Color;
using platform::PackedEntry;
using platform::PackedPropertyError;
using platform::PropertyType;
using platform::PropertyValue;

using Bytes = std::vector<std::uint8_t>;

// Each helper builds one expected entry; std::in_place_type names the variant alternative
// outright, so a literal is never converted to a different alternative, as a const char* would be
// to bool.
PackedEntry I(const char* name, std::int32_t value) { return {name, PropertyValue(std::in_place_type<std::int32_t>, value)}; }
PackedEntry B(const char* name, bool value) { return {name, PropertyValue(std::in_place_type<bool>, value)}; }
PackedEntry C(const char* name, Color value) { return {name, PropertyValue(std::in_place_type<Color>, value)}; }
PackedEntry S(const char* name, const char* text) {
  return {name, PropertyValue(std::in_place_type<QString>, QString::fromUtf8(text))};
}

// The colours every control expects, as three bytes, the same form the BulkSetter test uses for
// BackColor.
constexpr Color kWhite{0xFF, 0xFF, 0xFF};
constexpr Color kBlack{0, 0, 0};
// The Index value of every control; its big-endian bytes are 80 00 00 00, as the byte-level test
// checks.
constexpr std::int32_t kNoIndex = std::numeric_limits<std::int32_t>::min();

// The placement fields are given in this order by the aggregate initialisers in Records, so
// reordering them silently swaps values.
struct Place {
  std::int32_t left, top, width, height;
  bool lockLeft, lockTop, lockRight, lockBottom;
  std::int32_t tabIndex;
};

// Builds a control's entries in the order the packed string holds them: twelve fixed leading
// entries, then the control's own body, then three empty trailing strings. Order matters because
// the decoded entries are compared one by one.
std::vector<PackedEntry> Control(const char* name, const Place& at, std::vector<PackedEntry> body) {
  std::vector<PackedEntry> entries{S("Name", name),         I("Index", kNoIndex),
                                   I("Left", at.left),      I("Top", at.top),
                                   I("Width", at.width),    I("Height", at.height),
                                   B("LockLeft", at.lockLeft), B("LockTop", at.lockTop),
                                   B("LockRight", at.lockRight), B("LockBottom", at.lockBottom),
                                   I("TabPanelIndex", 0),   I("TabIndex", at.tabIndex)};
  // The body goes between the leading entries and the trailing ones, never at the end.
  entries.insert(entries.end(), body.begin(), body.end());
  for (const char* tail : {"DataSource", "DataField", "InitialParent"}) entries.push_back(S(tail, ""));
  return entries;
}

// The entries shared by all three edit fields; only placement, font and alignment differ between
// them.
std::vector<PackedEntry> EditField(const char* name, const Place& at, const char* font, std::int32_t alignment) {
  return Control(name, at,
                 {B("TabStop", true), B("Border", true), B("Multiline", false), B("ScrollbarHorizontal", false),
                  B("ScrollbarVertical", true), B("Styled", false), B("Password", false), B("UseFocusRing", true),
                  C("TextColor", kBlack), C("BackColor", kWhite), B("Enabled", true), S("Format", ""),
                  B("Visible", true), S("HelpTag", ""), B("AutoDeactivate", true), S("TextFont", font),
                  I("TextSize", 0), B("Bold", false), B("Italic", false), B("Underline", false), S("Text", ""),
                  S("Mask", ""), B("ReadOnly", false), I("LimitText", 0), B("AcceptTabs", false),
                  I("Alignment", alignment)});
}

// The entries shared by the static texts; text, alignment and font vary per label.
std::vector<PackedEntry> StaticText(const char* name, const Place& at, const char* text, std::int32_t align,
                                    const char* font) {
  return Control(name, at,
                 {S("Text", text), I("TextAlign", align), C("TextColor", kBlack), B("Multiline", false),
                  B("Enabled", true), B("Visible", true), S("HelpTag", ""), B("AutoDeactivate", true),
                  S("TextFont", font), I("TextSize", 0), B("Bold", false), B("Italic", false),
                  B("Underline", false)});
}

// One packed record of the main window: its byte table, the size the table must have, and the
// entries it must decode into.
struct RecordCase {
  const char* name;
  std::span<const std::uint8_t> bytes;
  // Checked against the table's size, so a table that gained or lost bytes fails before decoding.
  std::size_t length;
  std::vector<PackedEntry> entries;
};

// Every record under test, in the order the window declares its controls.
std::vector<RecordCase> Records() {
  namespace packed = Main::packed;
  return {
      {"Window", packed::Window, 267 + 8,
       {I("Placement", 0), I("Width", 404), I("Height", 515), I("MinWidth", 404), I("MinHeight", 300),
        I("MaxWidth", 32000), I("MaxHeight", 32000), I("Frame", 0), B("Composite", false),
        B("HasBackColor", false), C("BackColor", kWhite), S("Title", "Vellorin"), B("Visible", true),
        B("FullScreen", false), B("MenuBarVisible", true), B("CloseButton", true), B("Resizeable", true),
        B("LiveResize", true), B("MaximizeButton", false), B("MinimizeButton", true), I("MacProcID", 0)}},
      {"LBspecies", packed::LBspecies, 695,
       Control("LBspecies", {20, 122, 364, 373, true, true, true, true, 1},
               {B("TabStop", true), B("Visible", true), S("HelpTag", ""), B("AutoDeactivate", true),
                B("Enabled", true), B("Border", true), I("ColumnCount", 5), S("ColumnWidths", "0,*,80,100,80"),
                B("HasHeading", true), B("UseFocusRing", false),
                S("InitialValue", "x\tSpecies\tMass [u]\tDiff. [mu]\tDiff. [V]"), I("HeadingIndex", -1),
                B("ScrollbarHorizontal", false), B("ScrollBarVertical", true), I("GridLinesHorizontal", 1),
                I("GridLinesVertical", 1), I("DefaultRowHeight", 30), I("_ScrollWidth", -1),
                S("TextFont", "System"), I("TextSize", 0), B("Bold", false), B("Italic", false),
                B("Underline", false), B("Hierarchical", false), B("EnableDrag", false),
                B("EnableDragReorder", false), B("RequiresSelection", false), I("SelectionType", 0),
                B("ColumnsResizable", false), B("AutoHideScrollbars", true)})},
      {"EF_SpeciesEnter", packed::EF_SpeciesEnter, 513,
       EditField("EF_SpeciesEnter", {120, 14, 264, 22, true, true, false, false, 2}, "Lucida Sans Unicode", 0)},
      {"StaticText1", packed::StaticText1, 352,
       StaticText("StaticText1", {20, 16, 100, 20, false, false, false, false, 3}, "Enter Species:", 0, "System")},
      {"StaticText2", packed::StaticText2, 394,
       StaticText("StaticText2", {120, 42, 264, 14, true, true, false, false, 4},
                  "( for example:   fe,   54fe,   c 15n,   c2,   c o )", 1, "SmallSystem")},
      {"EF_Radius", packed::EF_Radius, 494,
       EditField("EF_Radius", {112, 88, 80, 22, false, false, false, false, 5}, "System", 2)},
      {"EF_BField", packed::EF_BField, 494,
       EditField("EF_BField", {20, 88, 80, 22, false, false, false, false, 6}, "System", 2)},
      {"EF_Det5Mass", packed::EF_Det5Mass, 496,
       EditField("EF_Det5Mass", {204, 88, 80, 22, false, false, false, false, 7}, "System", 2)},
      {"StaticText3", packed::StaticText3, 353,
       StaticText("StaticText3", {20, 68, 80, 14, true, true, false, false, 8}, "BField [G]", 1, "SmallSystem")},
      {"StaticText4", packed::StaticText4, 354,
       StaticText("StaticText4", {112, 68, 80, 14, true, true, false, false, 9}, "Radius [mm]", 1, "SmallSystem")},
      {"StaticText5", packed::StaticText5, 355,
       StaticText("StaticText5", {204, 68, 80, 14, true, true, false, false, 10}, "Mass at Det5", 1,
                  "SmallSystem")},
      {"PM_ExitSlits", packed::PM_ExitSlits, 332,
       Control("PM_ExitSlits", {296, 88, 88, 20, false, false, false, false, 11},
               {B("TabStop", true), B("Enabled", true), S("InitialValue", ""), I("ListIndex", 0), B("Visible", true),
                S("HelpTag", ""), B("AutoDeactivate", true), S("TextFont", "System"), I("TextSize", 0),
                B("Bold", false), B("Italic", false), B("Underline", false)})},
  };
}

// Maps the value's alternative index to a PropertyType: 0, 1 and 2 become Int32, Boolean and
// Color, and any other index becomes String. This matches PropertyValue only while its
// alternatives keep that order.
PropertyType TypeOf(const PropertyValue& value) {
  switch (value.index()) {
    case 0: return PropertyType::Int32;
    case 1: return PropertyType::Boolean;
    case 2: return PropertyType::Color;
    default: return PropertyType::String;
  }
}

// The fixture adds nothing; it only lets each RecordCase run as its own test.
class PackedRecord : public ::testing::TestWithParam<RecordCase> {};

// Each record is decoded with the types its own expected entries declare; the decoding must use up every byte
// and give the entries in order, spelled as written, with their values.
TEST_P(PackedRecord, DecodesIntoExactlyItsEntries) {
  const RecordCase& record = GetParam();
  // The size is checked without stopping, so a wrong length still shows the decoding result.
  EXPECT_EQ(record.bytes.size(), record.length);
  std::map<std::string, PropertyType> declared;
  // The decoder learns each name's type only from this map; if a name appeared twice, the later
  // type would win.
  for (const PackedEntry& entry : record.entries) declared[entry.name] = TypeOf(entry.value);

  const std::vector<PackedEntry> decoded =
      platform::DecodePackedProperties(record.bytes, [&](std::string_view name) -> std::optional<PropertyType> {
        const auto found = declared.find(std::string(name));
        if (found == declared.end()) return std::nullopt;
        return found->second;
      });

  // A wrong count stops here, since the loop below would index past the shorter list.
  ASSERT_EQ(decoded.size(), record.entries.size());
  for (std::size_t i = 0; i < decoded.size(); ++i) {
    // Entries are numbered from 1 in the trace to name the failing entry.
    SCOPED_TRACE("entry " + std::to_string(i + 1) + " " + record.entries[i].name);
    EXPECT_EQ(decoded[i].name, record.entries[i].name);
    EXPECT_EQ(decoded[i].value, record.entries[i].value);
  }
}

// Each test is named after its record, so a failure names the control.
INSTANTIATE_TEST_SUITE_P(MainWindow, PackedRecord, ::testing::ValuesIn(Records()),
                         [](const auto& row) { return std::string(row.param.name); });

// The codings at the byte level, as the window record spells them.
TEST(PackedRecordBytes, IntegersAreBigEndianAndTextsCarryTheirByteCount) {
  // The second entry starts at byte 14: "Placement " is ten bytes and its integer four.
  const std::span<const std::uint8_t> window = Main::packed::Window;
  // Width 404 as four big-endian bytes, 00 00 01 94, since 0x194 is 404.
  const Bytes widthEntry{'W', 'i', 'd', 't', 'h', ' ', 0x00, 0x00, 0x01, 0x94};
  EXPECT_TRUE(std::equal(widthEntry.begin(), widthEntry.end(), window.begin() + 14));
  const std::span<const std::uint8_t> list = Main::packed::LBspecies;
  // A string is its name, a space, a four-byte count of 9 and then the nine bytes of LBspecies, 18
  // bytes in all.
  const Bytes nameEntry{'N', 'a', 'm', 'e', ' ', 0, 0, 0, 9, 'L', 'B', 's', 'p', 'e', 'c', 'i', 'e', 's'};
  EXPECT_TRUE(std::equal(nameEntry.begin(), nameEntry.end(), list.begin()));
  // Index follows directly after those 18 bytes; kNoIndex encodes as 80 00 00 00.
  const Bytes indexEntry{'I', 'n', 'd', 'e', 'x', ' ', 0x80, 0x00, 0x00, 0x00};
  EXPECT_TRUE(std::equal(indexEntry.begin(), indexEntry.end(), list.begin() + nameEntry.size()));
}

// A stand-in target with a few declared properties, names compared without regard to case.
class RecordingTarget : public platform::PropertyTarget {
 public:
  // The name is lower-cased a byte at a time; the cast to unsigned char keeps std::tolower defined
  // for bytes above 127.
  std::optional<PropertyType> DeclaredType(std::string_view name) const override {
    std::string lower(name);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "width") return PropertyType::Int32;
    if (lower == "visible") return PropertyType::Boolean;
    if (lower == "backcolor") return PropertyType::Color;
    if (lower == "title") return PropertyType::String;
    return std::nullopt;
  }
  // Keeps every call in order, so the tests can check both order and duplicates.
  void SetProperty(std::string_view name, const PropertyValue& value) override {
    applied.push_back({std::string(name), value});
  }
  std::vector<PackedEntry> applied;
};

// Concatenates the parts in order, to build a packed string from named pieces.
Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}
// The characters of the text without any terminator; a trailing space is kept as a byte.
Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

TEST(BulkSetter, AppliesEveryEntryInStringOrderWithNamesInAnyCase) {
  RecordingTarget target;
  // Five entries: a string whose count 9 covers "Mass [u] " including its spaces, an integer whose
  // bytes FF FF FF FE read as two's complement -2, a boolean 01, three colour bytes, and a second
  // Title with count 0.
  const Bytes bytes = Join({Text("TITLE "), {0, 0, 0, 9}, Text("Mass [u] "), Text("width "), {0xFF, 0xFF, 0xFF, 0xFE},
                            Text("Visible "), {1}, Text("BackColor "), {0x12, 0x34, 0x56}, Text("Title "),
                            {0, 0, 0, 0}});
  platform::_SetProperties(target, bytes);
  // Both Title entries count, so repeated names are applied each time and never merged.
  ASSERT_EQ(target.applied.size(), 5u);
  EXPECT_EQ(target.applied[0].name, "TITLE");
  EXPECT_EQ(std::get<QString>(target.applied[0].value), QStringLiteral("Mass [u] "));  // spaces read by count
  EXPECT_EQ(std::get<std::int32_t>(target.applied[1].value), -2);
  EXPECT_EQ(std::get<bool>(target.applied[2].value), true);
  EXPECT_EQ(std::get<Color>(target.applied[3].value), (Color{0x12, 0x34, 0x56}));
  // A zero count gives an empty string, not an error.
  EXPECT_EQ(std::get<QString>(target.applied[4].value), QString());
}

TEST(BulkSetter, AppliesNothingFromAStringThatIsWrongFurtherOn) {
  RecordingTarget target;
  // The Width entry is valid, but the boolean byte 02 is not, so the string fails at its second
  // entry.
  const Bytes bytes = Join({Text("Width "), {0, 0, 1, 0x94}, Text("Visible "), {2}});
  EXPECT_THROW(platform::_SetProperties(target, bytes), PackedPropertyError);
  // Nothing from the valid first entry is applied, so the whole string is decoded before any
  // property is set.
  EXPECT_TRUE(target.applied.empty());
}

TEST(BulkSetter, EmptyStringHasNoEntries) {
  RecordingTarget target;
  // An empty string neither throws nor sets anything.
  platform::_SetProperties(target, Bytes{});
  EXPECT_TRUE(target.applied.empty());
}

struct MalformedCase {
  const char* name;
  Bytes bytes;
  std::size_t offset;   // where the faulty entry begins
  const char* message;  // part of the error text
};

class MalformedString : public ::testing::TestWithParam<MalformedCase> {};

// Each malformed string must throw PackedPropertyError with the offset of the faulty entry and a
// message that names both the fault and that offset.
TEST_P(MalformedString, IsRejectedAtTheFaultyEntry) {
  const MalformedCase& c = GetParam();
  RecordingTarget target;
  // The bytes live in a vector of exactly their size, so AddressSanitizer catches any read past the end.
  const Bytes exact(c.bytes.begin(), c.bytes.end());
  try {
    // The callback forwards to the target, so these cases see the same names, in any case, as the
    // bulk setter.
    platform::DecodePackedProperties(exact, [&](std::string_view name) { return target.DeclaredType(name); });
    // Reached only when decoding returns normally.
    FAIL() << "accepted";
  } catch (const PackedPropertyError& error) {
    // The offset is where the faulty entry begins, not where its bad byte lies: after kWidth that
    // is 10, even when the fault is in the value.
    EXPECT_EQ(error.offset(), c.offset);
    EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    // The offset must also appear in the text, as "at byte" followed by the number.
    EXPECT_NE(std::string(error.what()).find("at byte " + std::to_string(c.offset)), std::string::npos);
  }
}

// "Width " is six bytes and 00 00 01 94 four more, so a fault in a following entry is reported at
// offset 10.
const Bytes kWidth = Join({Text("Width "), {0, 0, 1, 0x94}});  // a good first entry of 10 bytes

// The cases cover each way an entry can fail: a name without a space, empty or with a byte other
// than a letter; an unknown name; a value cut short; a boolean byte other than 00 and 01; a string
// count larger than the bytes left, including FF FF FF FF; and text that is not valid UTF-8,
// whether a bad continuation byte, an overlong form, an encoded surrogate or a sequence cut off at
// the end.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedString,
    ::testing::Values(
        MalformedCase{"NameWithoutSpace", Text("Width"), 0, "not followed by a space"},
        MalformedCase{"NameWithoutSpaceAfterGoodEntry", Join({kWidth, Text("Visi")}), 10, "not followed by a space"},
        MalformedCase{"EmptyName", Join({Text(" "), {1}}), 0, "empty property name"},
        MalformedCase{"NameWithOtherByte", Join({Text("Wid-th "), {0, 0, 0, 1}}), 0, "not a letter"},
        MalformedCase{"UnknownName", Join({kWidth, Text("Colour "), {0, 0, 0}}), 10, "unknown property \"Colour\""},
        MalformedCase{"Int32CutOff", Join({Text("Width "), {0, 0, 1}}), 0, "cut off"},
        MalformedCase{"BooleanMissing", Join({kWidth, Text("Visible ")}), 10, "cut off"},
        MalformedCase{"BooleanNeitherZeroNorOne", Join({Text("Visible "), {2}}), 0, "neither 00 nor 01"},
        MalformedCase{"BooleanFF", Join({kWidth, Text("Visible "), {0xFF}}), 10, "neither 00 nor 01"},
        MalformedCase{"ColorCutOff", Join({Text("BackColor "), {0xFF, 0xFF}}), 0, "cut off"},
        MalformedCase{"StringCountCutOff", Join({Text("Title "), {0, 0}}), 0, "cut off"},
        MalformedCase{"StringLongerThanRest", Join({Text("Title "), {0, 0, 0, 9}, Text("Vellori")}), 0,
                      "longer than the rest"},
        MalformedCase{"HugeStringCount", Join({kWidth, Text("Title "), {0xFF, 0xFF, 0xFF, 0xFF}, Text("abc")}), 10,
                      "longer than the rest"},
        MalformedCase{"InvalidUtf8", Join({Text("Title "), {0, 0, 0, 2, 0xC3, 0x28}}), 0, "not valid UTF-8"},
        MalformedCase{"OverlongUtf8", Join({Text("Title "), {0, 0, 0, 2, 0xC0, 0xAF}}), 0, "not valid UTF-8"},
        MalformedCase{"SurrogateInUtf8", Join({Text("Title "), {0, 0, 0, 3, 0xED, 0xA0, 0x80}}), 0,
                      "not valid UTF-8"},
        MalformedCase{"Utf8CutOffInsideText", Join({Text("Title "), {0, 0, 0, 1, 0xC2}}), 0, "not valid UTF-8"}),
    [](const auto& row) { return std::string(row.param.name); });

// A count of four covers two ASCII digits and the two bytes C2 B5, which UTF-8 decodes as U+00B5,
// so the count is in bytes, not characters.
TEST(PackedText, AcceptsUtf8BeyondAscii) {
  RecordingTarget target;
  platform::_SetProperties(target, Join({Text("Title "), {0, 0, 0, 4}, {'5', '0', 0xC2, 0xB5}}));
  ASSERT_EQ(target.applied.size(), 1u);
  EXPECT_EQ(std::get<QString>(target.applied[0].value), QStringLiteral("50\u00B5"));
}

}  // namespace
