// The packed-property-string decoder on arbitrary bytes, against the declarations of the program's real
// classes: the window and the four kinds of control, each answering its own names, and a stand-in that answers
// the union of them all. The first input byte picks the declarations, the rest is the string. Findings besides
// the sanitizers': an exception other than PackedPropertyError; a decoded string that does not encode back to
// exactly its bytes, or holds a value of another type than its name's declaration; an error offset that is not
// the start of an entry after a run of whole entries; and a bulk setter that applies anything of a string it
// rejects, or something else than the decoded entries in order.
//
// The window is a QMainWindow underneath, so the target makes a QApplication on the offscreen platform; the
// controls are never placed in a window, so no widget of theirs is made.
#include "platform/edit_field.h"
#include "platform/listbox.h"
#include "platform/properties.h"
#include "platform/window.h"

#include <QApplication>
#include <QByteArray>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

using platform::PackedEntry;
using platform::PackedPropertyError;
using platform::PropertyTarget;
using platform::PropertyType;
using platform::PropertyValue;

[[noreturn]] void Finding(const char* what) {
  std::fprintf(stderr, "fuzz_packed_properties: %s\n", what);
  std::abort();
}

class DeclarationsOnlyWindow : public platform::Window {
 public:
  QString ClassName() const override { return QStringLiteral("FuzzWindow"); }
};

// Answers a name with the first of the real classes that declares it.
class UnionOfDeclarations : public PropertyTarget {
 public:
  explicit UnionOfDeclarations(std::vector<const PropertyTarget*> classes) : classes_(std::move(classes)) {}
  std::optional<PropertyType> DeclaredType(std::string_view name) const override {
    for (const PropertyTarget* target : classes_)
      if (const auto type = target->DeclaredType(name)) return type;
    return std::nullopt;
  }
  void SetProperty(std::string_view, const PropertyValue&) override {}

 private:
  std::vector<const PropertyTarget*> classes_;
};

// Declares what `declarations` declares and records what the bulk setter applies.
class Recorder : public PropertyTarget {
 public:
  explicit Recorder(const PropertyTarget& declarations) : declarations_(declarations) {}
  std::optional<PropertyType> DeclaredType(std::string_view name) const override {
    return declarations_.DeclaredType(name);
  }
  void SetProperty(std::string_view name, const PropertyValue& value) override {
    applied.push_back(PackedEntry{std::string(name), value});
  }
  std::vector<PackedEntry> applied;

 private:
  const PropertyTarget& declarations_;
};

// Never destroyed, so that what it points to stays reachable until the leak check at exit.
std::vector<const PropertyTarget*>* targets = nullptr;

PropertyType TypeOf(const PropertyValue& value) {
  switch (value.index()) {
    case 0: return PropertyType::Int32;
    case 1: return PropertyType::Boolean;
    case 2: return PropertyType::Color;
    default: return PropertyType::String;
  }
}

void AppendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (const int shift : {24, 16, 8, 0}) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The bytes of entries as the window's records are written.
std::vector<std::uint8_t> Encode(const std::vector<PackedEntry>& entries) {
  std::vector<std::uint8_t> out;
  for (const PackedEntry& entry : entries) {
    out.insert(out.end(), entry.name.begin(), entry.name.end());
    out.push_back(' ');
    if (const auto* integer = std::get_if<std::int32_t>(&entry.value)) {
      AppendBigEndian(out, static_cast<std::uint32_t>(*integer));
    } else if (const auto* flag = std::get_if<bool>(&entry.value)) {
      out.push_back(*flag ? 1 : 0);
    } else if (const auto* color = std::get_if<platform::Color>(&entry.value)) {
      out.insert(out.end(), {color->red, color->green, color->blue});
    } else {
      const QByteArray text = std::get<QString>(entry.value).toUtf8();
      AppendBigEndian(out, static_cast<std::uint32_t>(text.size()));
      out.insert(out.end(), text.begin(), text.end());
    }
  }
  return out;
}

bool SameEntries(const std::vector<PackedEntry>& a, const std::vector<PackedEntry>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].name != b[i].name || a[i].value != b[i].value) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  new QApplication(*argc, *argv);
  // Made once and kept for the whole run: they only answer their declarations.
  auto* window = new DeclarationsOnlyWindow;
  window->SetVisible(false);
  const std::array<const PropertyTarget*, 5> real{window, new platform::Listbox, new platform::EditField,
                                                  new platform::StaticText, new platform::PopupMenu};
  targets = new std::vector<const PropertyTarget*>(real.begin(), real.end());
  targets->push_back(new UnionOfDeclarations({real.begin(), real.end()}));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const PropertyTarget& declarations = *(*targets)[data[0] % targets->size()];
  const std::span<const std::uint8_t> bytes(data + 1, size - 1);
  const auto typeOf = [&declarations](std::string_view name) { return declarations.DeclaredType(name); };

  Recorder recorder(declarations);
  try {
    const std::vector<PackedEntry> entries = platform::DecodePackedProperties(bytes, typeOf);
    for (const PackedEntry& entry : entries) {
      const auto declared = declarations.DeclaredType(entry.name);
      if (!declared || *declared != TypeOf(entry.value)) Finding("a value of another type than declared");
    }
    const std::vector<std::uint8_t> again = Encode(entries);
    if (!std::equal(again.begin(), again.end(), bytes.begin(), bytes.end()))
      Finding("the decoded entries do not encode back to the string's bytes");

    platform::_SetProperties(recorder, bytes);
    if (!SameEntries(recorder.applied, entries)) Finding("the bulk setter applied something else than the entries");
  } catch (const PackedPropertyError& error) {
    if (error.offset() >= bytes.size()) Finding("an error offset beyond the string");
    // Everything before the faulty entry is a run of whole entries.
    try {
      platform::DecodePackedProperties(bytes.first(error.offset()), typeOf);
    } catch (const PackedPropertyError&) {
      Finding("the error offset is not the start of an entry");
    }
    try {
      platform::_SetProperties(recorder, bytes);
      Finding("the bulk setter took a string the decoder rejects");
    } catch (const PackedPropertyError&) {
    }
    if (!recorder.applied.empty()) Finding("the bulk setter applied part of a rejected string");
  }
  return 0;
}
