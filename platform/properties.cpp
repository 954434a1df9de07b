/*
 * Decodes packed property strings and applies them to a target. DecodePackedProperties walks the
 * bytes entry by entry: it reads a name up to the space, asks typeOf for that name's type, then
 * reads a value of the length that type fixes. An unknown name therefore stops decoding, because
 * the length of its value cannot be known. Every fault throws a PackedPropertyError carrying the
 * offset where the faulty entry began, and _SetProperties decodes the whole string before it
 * applies any entry.
 */
#include "platform/properties.h"

namespace platform {
namespace {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF, no truncated sequence.
bool IsValidUtf8(std::span<const std::uint8_t> bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::uint8_t lead = bytes[i];
    std::size_t length = 0;
    // Only four leads narrow the first continuation byte. E0 needs A0 or above (lower bytes give
    // overlong forms), ED stops at 9F (surrogates), F0 needs 90 or above, and F4 stops at 8F
    // (beyond U+10FFFF). C0, C1 and F5 upward are never accepted as leads.
    std::uint8_t low = 0x80, high = 0xBF;  // allowed range of the first continuation byte
    if (lead < 0x80) length = 1;
    else if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead == 0xE0) { length = 3; low = 0xA0; }
    else if (lead >= 0xE1 && lead <= 0xEC) length = 3;
    else if (lead == 0xED) { length = 3; high = 0x9F; }
    else if (lead >= 0xEE && lead <= 0xEF) length = 3;
    else if (lead == 0xF0) { length = 4; low = 0x90; }
    else if (lead >= 0xF1 && lead <= 0xF3) length = 4;
    else if (lead == 0xF4) { length = 4; high = 0x8F; }
    else return false;
    // Written as a subtraction so the check cannot overflow. A lead E2 with only one byte after it
    // fails here.
    if (length > bytes.size() - i) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const std::uint8_t byte = bytes[i + k];
      const std::uint8_t min = k == 1 ? low : 0x80;
      const std::uint8_t max = k == 1 ? high : 0xBF;
      if (byte < min || byte > max) return false;
    }
    i += length;
  }
  return true;
}

bool IsNameByte(std::uint8_t byte) {
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || byte == '_';
}

std::uint32_t ReadBigEndian32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
         (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
}

}  // namespace

std::vector<PackedEntry> DecodePackedProperties(
    std::span<const std::uint8_t> bytes,
    const std::function<std::optional<PropertyType>(std::string_view)>& typeOf) {
  std::vector<PackedEntry> entries;
  std::size_t at = 0;
  // An empty string yields no entries and no error.
  while (at < bytes.size()) {
    const std::size_t entryStart = at;
    // fail always throws, so no step after a failed check runs.
    const auto fail = [entryStart](const std::string& what) { throw PackedPropertyError(what, entryStart); };

    // The name runs up to the next space; it is plain ASCII and never empty.
    std::size_t space = at;
    while (space < bytes.size() && bytes[space] != ' ') {
      if (!IsNameByte(bytes[space])) fail("property name holds a byte that is not a letter or underscore");
      ++space;
    }
    if (space == bytes.size()) fail("property name is not followed by a space");
    if (space == at) fail("empty property name");
    std::string name(reinterpret_cast<const char*>(bytes.data() + at), space - at);
    at = space + 1;

    const std::optional<PropertyType> type = typeOf(name);
    if (!type) fail("unknown property \"" + name + "\"");

    const std::size_t left = bytes.size() - at;
    // left is measured once, right after the name. For a String, the first need covers only the
    // count; the text's own length is checked afterwards against what remains.
    const auto need = [&](std::size_t count) {
      if (left < count) fail("value of \"" + name + "\" is cut off");
    };
    PropertyValue value;
    switch (*type) {
      case PropertyType::Int32: {
        need(4);
        // Two's complement through the conversion: FF FF FF FE reads as 4294967294 and becomes -2.
        value = static_cast<std::int32_t>(ReadBigEndian32(bytes, at));
        at += 4;
        break;
      }
      case PropertyType::Boolean: {
        need(1);
        // A byte of 02 or above is rejected, not read as true.
        if (bytes[at] > 1) fail("Boolean \"" + name + "\" is neither 00 nor 01");
        value = bytes[at] == 1;
        at += 1;
        break;
      }
      case PropertyType::Color: {
        need(3);
        value = Color{bytes[at], bytes[at + 1], bytes[at + 2]};
        at += 3;
        break;
      }
      case PropertyType::String: {
        need(4);
        const std::uint32_t length = ReadBigEndian32(bytes, at);
        at += 4;
        // Compared with what is left before anything is allocated, so a huge count cannot overflow or allocate.
        if (length > bytes.size() - at) fail("text of \"" + name + "\" is longer than the rest of the string");
        const std::span<const std::uint8_t> text = bytes.subspan(at, length);
        if (!IsValidUtf8(text)) fail("text of \"" + name + "\" is not valid UTF-8");
        value = QString::fromUtf8(reinterpret_cast<const char*>(text.data()), static_cast<qsizetype>(text.size()));
        at += length;
        break;
      }
    }
    // A name that appears twice gives two entries, kept in string order.
    entries.push_back(PackedEntry{std::move(name), std::move(value)});
  }
  return entries;
}

void _SetProperties(PropertyTarget& target, std::span<const std::uint8_t> bytes) {
  const std::vector<PackedEntry> entries =
      DecodePackedProperties(bytes, [&target](std::string_view name) { return target.DeclaredType(name); });
  for (const PackedEntry& entry : entries) target.SetProperty(entry.name, entry.value);
}

}  // namespace platform
