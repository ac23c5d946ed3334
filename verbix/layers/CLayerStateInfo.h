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

  const std::string& name() const { return mName; }
  void setName(const std::string& name) { mName = name; }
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
  void setStandard(const std::string& name) { mStandard = name; }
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
  /// Frozen in the current viewport as a state taken from a layer says: no.
  void setVpFrozenFromLayer() { set(NodeState::kVpFrozen, false); }

  /// Takes the layer's state; the defaults when there is no layer.
  void captureFrom(const KyDbLayerTableRecord* layer);
  /// Sets the layer (open for writing) as the state says; the drawing's
  /// current layer is never frozen. True when a regeneration is needed.
  bool applyTo(KyDbLayerTableRecord* layer) const;
  /// Applies to the drawing's layer of the name, made when missing.
  Kymo::ErrorStatus applyToLayerTable(bool* regenerate = nullptr) const;

  void Serialize(CArchive& ar) override;

private:
  void resetToDefaults();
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
};
