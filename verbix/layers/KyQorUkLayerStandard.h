// KyQorUkLayerStandard.h - a layer standard: component fields, descriptive
// fields and the description order; the name parse, the code
// lookup and the description of a layer from its name.
#pragma once
#include <array>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "KyAfxArchive.h"
#include "KyQorUkLayerComponentField.h"
#include "KyQorUkLayerDescriptiveField.h"

class KyDbDatabase;
class KyQorUkLayerStandardsList;

class KyQorUkLayerStandard : public CObject {
  DECLARE_SERIAL(KyQorUkLayerStandard)
public:
  static constexpr UINT kSchema = 2;
  static constexpr int kMaxPositions = 32;

  /// One component field and one descriptive field, both with the default name.
  explicit KyQorUkLayerStandard(KyDbDatabase* database = nullptr);
  KyQorUkLayerStandard(const KyQorUkLayerStandard&) = delete;
  KyQorUkLayerStandard& operator=(const KyQorUkLayerStandard&) = delete;

  const std::string& name() const { return mName; }
  void setName(const std::string& text) { mName = text; }
  KyDbDatabase* database() const { return mDatabase; }
  DescriptionSpecification& descriptionOrder() { return mDescriptionOrder; }
  const DescriptionSpecification& descriptionOrder() const { return mDescriptionOrder; }

  int componentFieldCount() const { return static_cast<int>(mComponents.size()); }
  int descriptiveFieldCount() const { return static_cast<int>(mDescriptives.size()); }
  /// Null out of range.
  KyQorUkLayerComponentField* componentFieldAt(int i) const;
  KyQorUkLayerDescriptiveField* descriptiveFieldAt(int i) const;
  /// -1 when no descriptive field has the name (case ignored).
  int descriptiveFieldIndex(const std::string& name) const;
  /// Null for a position past the end.
  KyQorUkLayerComponentField* insertComponentField(int position);
  /// Refused when it is the only one.
  bool removeComponentField(int position);
  KyQorUkLayerDescriptiveField* insertDescriptiveField(int position);
  /// Refused (with a message) when it is the only one.
  bool removeDescriptiveField(int position);

  /// Component indices in name order: those of descriptive field 0, then 1, ...
  std::vector<int> nameOrder() const;
  std::vector<const KyQorUkLayerComponentField*> nameOrderFields() const;
  /// Index of the first descriptive field naming the component; -1 when none.
  int descriptiveFieldOf(int componentIndex) const;
  /// The component that follows position `position` of descriptive field
  /// `fieldIndex` in name order; -1 when none.
  int componentAfter(int fieldIndex, int position) const;

  /// Composes a layer's description from values in name order.
  std::string composeDescription(const std::vector<std::string>& values) const;

  /// Writes the archive form to "<name>.ldf" in the current folder.
  bool writeArchiveFile() const;
  /// Writes the archive form to the file, replaced whole; false (the file as
  /// it was) when it can't be written.
  bool writeArchive(const std::string& path) const;
  /// The text form, replaced whole; false (with a message, the file as it
  /// was) when the file can't be written.
  bool writeTextFile(const std::string& path) const;
  /// Fields re-based from the older meaning of delimiters (the one after a field).
  void convertOlderDelimiters();

  void Serialize(CArchive& ar) override;
  /// A deep copy through a memory archive.
  std::unique_ptr<KyQorUkLayerStandard> clone() const;

private:
  void rekeyTrees();
  void writeText(std::ostream& out) const;

  DescriptionSpecification mDescriptionOrder{this};
  std::vector<std::unique_ptr<KyQorUkLayerDescriptiveField>> mDescriptives;
  std::vector<std::unique_ptr<KyQorUkLayerComponentField>> mComponents;
  KyDbDatabase* mDatabase = nullptr;
  std::string mName;
};

/// A code cut into the values of a descriptive field's components.
class LayerCodeLookup {
public:
  /// `canonical` brings the code into the first component's delimited form first.
  LayerCodeLookup(const KyQorUkLayerStandard* standard, int fieldIndex, std::string_view code,
                  bool canonical = false);
  bool succeeded() const { return mSucceeded; }
  /// Values by position of the field's component list (delimited).
  const std::vector<std::string>& values() const { return mValues; }
  /// The resource id of the message; 0 when none.
  unsigned message() const { return mMessage; }

private:
  bool mSucceeded = false;
  std::vector<std::string> mValues;
  unsigned mMessage = 0;
};

/// A layer name split into the values of its standard's fields.
class LayerNameParser {
public:
  LayerNameParser(const KyQorUkLayerStandardsList* list, std::string_view layerName,
                  std::string_view standardName);

  const KyQorUkLayerStandard* standard() const { return mStandard; }
  bool isValid() const { return mValid; }
  bool onlyDelimiter() const { return mOnlyDelimiter; }
  int count() const { return mCount; }
  const std::string& valueAt(int i) const { return mValues.at(static_cast<std::size_t>(i)); }
  const std::string& nameAt(int i) const { return mNames.at(static_cast<std::size_t>(i)); }
  /// All values by position in name order.
  std::vector<std::string> values() const { return {mValues.begin(), mValues.begin() + mCount}; }

private:
  bool cut(const std::vector<std::pair<int, int>>& fields, std::string_view text);
  std::string cutValue(int component, int next, std::string_view text) const;

  const KyQorUkLayerStandard* mStandard = nullptr;
  bool mValid = true;
  bool mOnlyDelimiter = false;
  int mCount = 0;
  std::array<std::string, KyQorUkLayerStandard::kMaxPositions> mNames;
  std::array<std::string, KyQorUkLayerStandard::kMaxPositions> mValues;
};

/// The layer's description under the standard; the name itself when the
/// standard is missing or the name does not conform. Without a list one is
/// loaded from the drawing.
std::string describeLayerName(KyDbDatabase* database, std::string_view layerName,
                              std::string_view standardName,
                              const KyQorUkLayerStandardsList* list = nullptr);
/// The first standard under which the name parses; empty when none.
std::string findStandardForName(KyDbDatabase* database, std::string_view layerName,
                                const KyQorUkLayerStandardsList* list = nullptr);
