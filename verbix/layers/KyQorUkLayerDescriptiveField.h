// KyQorUkLayerDescriptiveField.h - what the codes of a layer name mean: a
// descriptive field names component fields in order and keeps a tree of
// their codes with descriptions; the description order puts the
// descriptions of several fields together.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KyAfxArchive.h"

/// One node of a description tree: its description and its children by code
/// (codes in the delimited form of their component), found ignoring case.
class LayerFieldDescription : public CObject {
  DECLARE_SERIAL(LayerFieldDescription)
public:
  static constexpr UINT kSchema = 2;
  using Children = std::map<std::string, std::unique_ptr<LayerFieldDescription>>;

  LayerFieldDescription() = default;
  explicit LayerFieldDescription(std::string description) : mDescription(std::move(description)) {}

  const std::string& description() const { return mDescription; }
  void setDescription(std::string text) { mDescription = std::move(text); }
  bool flag() const { return mFlag != 0; }
  void setFlag(bool on) { mFlag = on; }

  /// The child whose code equals `code` ignoring case; null when none.
  LayerFieldDescription* child(const std::string& code) const;
  bool hasChild(const std::string& code) const { return child(code) != nullptr; }
  /// A child stored under `code` replaces one whose code differs only in case.
  LayerFieldDescription* addChild(const std::string& code, const std::string& description);
  LayerFieldDescription* setChild(const std::string& code,
                                  std::unique_ptr<LayerFieldDescription> node);
  void removeChild(const std::string& code);
  void removeAll();
  /// Takes every child away, leaving the node without any.
  Children takeChildren();
  std::unique_ptr<LayerFieldDescription> clone() const;
  const Children& children() const { return mChildren; }

  void Serialize(CArchive& ar) override;
  /// The node's fields as filed at `version` (the flag from version 2).
  void serializeFields(CArchive& ar, UINT version);

private:
  std::string mDescription;
  std::map<std::string, std::string> mIndex;
  Children mChildren;
  int mFlag = 0;
};

class KyQorUkLayerDescriptiveField : public CObject {
  DECLARE_SERIAL(KyQorUkLayerDescriptiveField)
public:
  static constexpr UINT kSchema = 1;
  static constexpr int kMaxComponents = 31;

  KyQorUkLayerDescriptiveField();

  const std::string& name() const { return mName; }
  void setName(const char* text);
  LayerFieldDescription& root() { return mRoot; }
  const LayerFieldDescription& root() const { return mRoot; }

  int componentCount() const;
  /// The component index at `position`; 0 out of range (also a valid index).
  int componentAt(int position) const;
  /// Refused past the count or with 31 entries. With a code, every tree node
  /// at that depth gets a copy of itself as its only child under the code.
  bool insertComponent(int position, int componentIndex, const char* code);
  /// Drops tree level `position`: each node there takes the children of its
  /// child of `code` (else of its first child).
  bool removeComponentAt(int position, const char* code);
  void componentInserted(int componentIndex);
  void componentRemoved(int componentIndex, const char* code);
  /// The description of the deepest node the values reach; else the field's
  /// name and the values, or empty when all values are empty.
  std::string descriptionOf(const std::vector<std::string>& values) const;

  void Serialize(CArchive& ar) override;

private:
  std::string mName;
  LayerFieldDescription mRoot;
  std::array<std::uint8_t, 32> mComponents{};
};

class KyQorUkLayerStandard;

/// Ordered entries (descriptive field index, text) that compose a layer's
/// description. Without an owner it refuses every change and files nothing.
class DescriptionSpecification : public CObject {
  DECLARE_SERIAL(DescriptionSpecification)
public:
  static constexpr UINT kSchema = 1;

  DescriptionSpecification() = default;
  explicit DescriptionSpecification(KyQorUkLayerStandard* owner) : mOwner(owner) {}

  int count() const { return static_cast<int>(mTexts.size()); }
  int fieldIndexAt(int i) const { return mFieldIndices.at(static_cast<std::size_t>(i)); }
  const std::string& textAt(int i) const { return mTexts.at(static_cast<std::size_t>(i)); }
  bool append(int fieldIndex, const std::string& text);
  bool insertAt(int position, int fieldIndex, const std::string& text);
  /// Appends when `position` is the count.
  bool setAt(int position, int fieldIndex, const std::string& text);
  void descriptiveFieldInserted(int fieldIndex);
  void descriptiveFieldRemoved(int fieldIndex);
  void clear();

  void Serialize(CArchive& ar) override;

private:
  KyQorUkLayerStandard* mOwner = nullptr;
  std::vector<std::int8_t> mFieldIndices;
  std::vector<std::string> mTexts;
};
