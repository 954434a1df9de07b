// Packed property strings: the byte records with which a window and each of its controls receive their
// initial properties. A string is a run of entries with no header or terminator; each entry is a property
// name in ASCII, one space, and a value whose coding the target's declared type of that property chooses:
//   Int32   4 bytes, two's complement, most significant first
//   Boolean 1 byte, 00 or 01
//   Color   3 bytes, red, green, blue
//   String  4-byte byte count (most significant first), then that many bytes of UTF-8
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

enum class PropertyType { Int32, Boolean, Color, String };

struct Color {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend bool operator==(const Color&, const Color&) = default;
};

using PropertyValue = std::variant<std::int32_t, bool, Color, QString>;

struct PackedEntry {
  std::string name;  // as spelled in the string
  PropertyValue value;
};

// Raised for a string that cannot be decoded: truncated, an unknown name, a Boolean byte other than 00 or
// 01, text that is not UTF-8. offset is the byte at which the faulty entry begins.
class PackedPropertyError : public std::runtime_error {
 public:
  PackedPropertyError(const std::string& what, std::size_t offset)
      : std::runtime_error(what + " (at byte " + std::to_string(offset) + ")"), offset_(offset) {}
  std::size_t offset() const { return offset_; }

 private:
  std::size_t offset_;
};

// Something that has declared properties: answers the declared type of a name (letters compared without
// regard to case) and takes a decoded value.
class PropertyTarget {
 public:
  virtual ~PropertyTarget() = default;
  // The declared type of the property, or nothing when the target declares no property of that name.
  virtual std::optional<PropertyType> DeclaredType(std::string_view name) const = 0;
  virtual void SetProperty(std::string_view name, const PropertyValue& value) = 0;
};

// Decodes the whole string, with typeOf giving each name's declared type. Throws PackedPropertyError.
std::vector<PackedEntry> DecodePackedProperties(
    std::span<const std::uint8_t> bytes,
    const std::function<std::optional<PropertyType>(std::string_view)>& typeOf);

// The bulk setter: decodes the string against the target's declarations and applies every entry in string
// order. The string is checked whole before the first entry is applied, so a malformed string changes nothing.
void _SetProperties(PropertyTarget& target, std::span<const std::uint8_t> bytes);

}  // namespace platform
