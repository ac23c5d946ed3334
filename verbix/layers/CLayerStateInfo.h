// CLayerStateInfo.h - what a layer manager shows of one layer: its yes/no
// properties (each able to say mixed or undetermined), colour, linetype,
// lineweight, plot style, standard and description; taken from and applied
// to the drawing's layers.
#pragma once
#include <array>
#include <string>

#include "KyAfxArchive.h"
#include "KyCmColor.h"
#include "KyErrorStatus.h"

class KyDbDatabase;
class KyDbLayerTableRecord;
class KyDbSymbolTable;
class KyQorUkLayerStandardsList;
class QorLayerShadowLayerTable;

/// Six properties by key: 1 on, 2 frozen, 3 locked, 8 plottable, 9 frozen in
/// the current viewport, 10 frozen in new viewports. Values 0 no, 1 yes,
/// 2 mixed, 3 undetermined.
class NodeState : public CObject {
  DECLARE_SERIAL(NodeState)
public:
  static constexpr UINT kSchema = 3;
  enum Key { kOn = 1, kFrozen = 2, kLocked = 3, kPlottable = 8, kVpFrozen = 9, kNewVpFrozen = 10 };
  enum Value { kNo = 0, kYes = 1, kMixed = 2, kUndetermined = 3 };

  /// 3 for any other key.
  int value(int key) const;
  /// Other keys are ignored.
  void setValue(int key, int value);
  /// The value of a group holding both.
  static int merge(int a, int b);

  void Serialize(CArchive& ar) override;
  void serializeFields(CArchive& ar, UINT version);

private:
  static int slot(int key);
  std::array<int, 6> mValues{kUndetermined, kUndetermined, kUndetermined,
                             kUndetermined, kUndetermined, kUndetermined};
};

class CLayerStateInfo : public CObject {
  DECLARE_SERIAL(CLayerStateInfo)
public:
  static constexpr UINT kSchema = 5;
  static constexpr int kDefaultLineWeight = -3;

  /// The defaults of a new layer state (the working drawing when none).
  explicit CLayerStateInfo(KyDbDatabase* database = nullptr);
  /// Copies every field; inUse goes back to undetermined, origin to 1.
  CLayerStateInfo(const CLayerStateInfo& other);
  CLayerStateInfo& operator=(const CLayerStateInfo&) = delete;

  /// The state of a new layer of the name: its standard the first it
  /// conforms to, its description taken from the table's entry of the name.
  CLayerStateInfo(KyDbDatabase* database, const std::string& name, QorLayerShadowLayerTable* table);

  const std::string& name() const { return mName; }
  /// Describes the name anew unless the description is explicit.
  void setName(const std::string& name);
  /// Refused (with a message, 0) for layer "0" and names the host refuses;
  /// a name that conforms to another standard takes it, and a trailing lone
  /// delimiter is dropped. 1 when the name changed.
  int rename(const std::string& newName);
  const std::string& linetype() const { return mLinetype; }
  /// Spelled as the drawing spells it when the drawing has it.
  void setLinetype(const std::string& name);
  const std::string& linetypeFile() const { return mLinetypeFile; }
  void setLinetypeFile(const std::string& file) { mLinetypeFile = file; }
  const KyCmColor& color() const { return mColor; }
  void setColor(const KyCmColor& color) { mColor = color; }
  int lineWeight() const { return mLineWeight; }
  void setLineWeight(int weight) { mLineWeight = weight; }
  const std::string& plotStyle() const { return mPlotStyle; }
  void setPlotStyle(const std::string& name) { mPlotStyle = name; }
  const std::string& standard() const { return mStandard; }
  /// A new standard also describes the name anew (unless the description is
  /// explicit) and is written to the layer when it exists.
  void setStandard(const std::string& name);
  const std::string& description() const { return mDescription; }
  /// An explicit description; an empty one is none.
  void setDescription(const std::string& text);
  void setHasDescription(bool on) { mHasDescription = on; }
  bool hasDescription() const { return mHasDescription; }
  NodeState& nodeState() { return mNodeState; }
  const NodeState& nodeState() const { return mNodeState; }
  bool is(NodeState::Key key) const { return mNodeState.value(key) == NodeState::kYes; }
  void set(NodeState::Key key, bool yes) { mNodeState.setValue(key, yes ? 1 : 0); }
  KyDbDatabase* database() const { return mDatabase; }
  void setDatabase(KyDbDatabase* database) { mDatabase = database; }
  QorLayerShadowLayerTable* shadowTable() const { return mShadowTable; }
  void setShadowTable(QorLayerShadowLayerTable* table) { mShadowTable = table; }
  /// 1 made, read or copied; 0 a layer about to be made; bit 1 marks it for erasing.
  int origin() const { return mOrigin; }
  void setOrigin(int origin) { mOrigin = origin; }
  bool isMarkedForErase() const { return (mOrigin & kEraseMark) != 0; }
  /// Whether the host would keep the layer at a purge, cached; the current
  /// layer, and every layer under the quick layer manager, counts as unused.
  int isInUse();
  void setInUse(int inUse) { mInUse = inUse; }
  /// Marking refused (0) for layer "0" and a layer in use; clearing always works.
  int markForErase(bool mark);
  /// Frozen in the current viewport as a state taken from a layer says: no.
  void setVpFrozenFromLayer() { set(NodeState::kVpFrozen, false); }

  /// Takes the layer's state; the defaults when there is no layer. Without
  /// a standards list the drawing's is read.
  void captureFrom(const KyDbLayerTableRecord* layer,
                   const KyQorUkLayerStandardsList* list = nullptr);
  /// Sets the layer (open for writing) as the state says; the drawing's
  /// current layer is never frozen. True when a regeneration is needed.
  bool applyTo(KyDbLayerTableRecord* layer) const;
  /// Applies to the drawing's layer of the name, made when missing.
  Kymo::ErrorStatus applyToLayerTable(bool* regenerate = nullptr) const;
  /// Makes the layer (open table for writing) with its standard data and the
  /// state: 1 made, -1 when it exists or the table refuses.
  int createLayer(KyDbSymbolTable* table) const;

  void Serialize(CArchive& ar) override;

  static constexpr int kEraseMark = 2;

private:
  void resetToDefaults();
  void describe();
  void captureDescription(const KyDbLayerTableRecord* layer, const KyQorUkLayerStandardsList& list);
  void applyLinetype(KyDbLayerTableRecord* layer) const;

  std::string mName;
  std::string mLinetype;
  std::string mLinetypeFile;
  KyCmColor mColor;
  int mLineWeight = kDefaultLineWeight;
  std::string mPlotStyle;
  std::string mStandard;
  std::string mDescription;
  NodeState mNodeState;
  int mOrigin = 1;
  int mInUse = -1;
  bool mHasDescription = false;
  KyDbDatabase* mDatabase = nullptr;
  QorLayerShadowLayerTable* mShadowTable = nullptr;
};
