// QorUiWshtAnchorNode.h - the worksheets of anchors to a node, a cell or a
// volume of a layout tool and to a node through a leader: flips, centring,
// orientation from the node, offset, normal and rotations of the selected
// entities, with the cell's and volume's resize and the leader's angle and
// extensions. Entities without such an anchor are passed over.
#pragma once
#include <vector>

#include "KyDbObjectId.h"
#include "QorEditBoxDist.h"
#include "QorEditBoxValues.h"
#include "QorUiDlgWorksheet.h"

class QorDbAnchorEntToLayoutNode;
class QorDbGeo;

/// The template, control and text ids of one of the worksheets.
struct QorUiLayoutAnchorIds {
  UINT templateId;
  int flip[3];
  int centred;
  int nodeOrientation;
  unsigned offsetLabels[3];
  int offset[3];
  unsigned rotationLabels[3];
  int rotation[3];
  unsigned normalLabels[3];
  int normal[3];
  int caption;
  unsigned captionOne, captionSeveral;
};

/// The node part all four worksheets share; the node worksheet itself.
class QorUiWshtAnchorToNode : public QorUiDlgWorksheetObject {
public:
  static const QorUiLayoutAnchorIds kIds;

  QorUiWshtAnchorToNode(CWnd* parent, KyDbObjectId object);
  QorUiWshtAnchorToNode(CWnd* parent, const std::vector<KyDbObjectId>& ids);

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  /// The normal boxes follow the orientation-from-node box: enabled unless ticked.
  virtual void updateControlStates();

  const QorUiLayoutAnchorIds& ids() const { return mIds; }
  /// Check states, 0 clear, 1 ticked, 2 mixed.
  int flipState(int axis) const { return mFlip[axis]; }
  int centredState() const { return mCentred; }
  int nodeOrientationState() const { return mNodeOrientation; }
  QorEditBoxDist& offsetBox(int axis) { return mOffset[axis]; }
  QorEditBoxAngle& rotationBox(int axis) { return mRotation[axis]; }
  QorEditBoxDist& normalBox(int axis) { return mNormal[axis]; }

protected:
  QorUiWshtAnchorToNode(CWnd* parent, const std::vector<KyDbObjectId>& ids,
                        const QorUiLayoutAnchorIds& table);
  /// The entity's anchor open in the worksheet's transaction; null (traced)
  /// when it is none of the worksheet's kind.
  virtual QorDbAnchorEntToLayoutNode* openAnchor(const QorDbGeo& entity, KyDbOpenMode mode) const;
  /// What a derived worksheet adds, loaded after the node values and before the node flags.
  virtual void loadOwn(const QorDbAnchorEntToLayoutNode&, bool /*first*/) {}
  /// Written after the node flags and before the rotations.
  virtual void applyOwn(QorDbAnchorEntToLayoutNode&) const {}
  virtual void exchangeOwn(CDataExchange*) {}
  /// True when the click was one of the derived worksheet's boxes.
  virtual bool isOwnCheckBox(int) const { return false; }

private:
  const QorUiLayoutAnchorIds& mIds;
  int mFlip[3] = {0, 0, 0};
  int mCentred = 0;
  int mNodeOrientation = 0;
  QorEditBoxDist mOffset[3];
  QorEditBoxAngle mRotation[3];
  QorEditBoxDist mNormal[3];
  bool mLoaded = false;
};

/// The cell anchor's worksheet, which also takes volume anchors: the node
/// part, resizing to the cell and its offset.
class QorUiWshtCellAnchor : public QorUiWshtAnchorToNode {
public:
  static const QorUiLayoutAnchorIds kIds;
  static constexpr int kResize = 22795;
  static constexpr int kResizeOffset = 22896;

  QorUiWshtCellAnchor(CWnd* parent, KyDbObjectId object);
  QorUiWshtCellAnchor(CWnd* parent, const std::vector<KyDbObjectId>& ids);

  /// Also the resize-offset box: enabled unless resizing is clear.
  void updateControlStates() override;
  int resizeState() const { return mResize; }
  QorEditBoxDist& resizeOffsetBox() { return mResizeOffset; }

protected:
  QorUiWshtCellAnchor(CWnd* parent, const std::vector<KyDbObjectId>& ids,
                      const QorUiLayoutAnchorIds& table, int resizeBox, int resizeOffsetBox,
                      unsigned resizeOffsetLabel);
  QorDbAnchorEntToLayoutNode* openAnchor(const QorDbGeo& entity, KyDbOpenMode mode) const override;
  void loadOwn(const QorDbAnchorEntToLayoutNode& anchor, bool first) override;
  void applyOwn(QorDbAnchorEntToLayoutNode& anchor) const override;
  void exchangeOwn(CDataExchange* dx) override;
  bool isOwnCheckBox(int id) const override { return id == mResizeBox; }

private:
  int mResizeBox;
  int mResizeOffsetBox;
  int mResize = 0;
  QorEditBoxDist mResizeOffset;
};

/// The volume anchor's worksheet: the cell worksheet on its own controls.
class QorUiWshtVolumeAnchor : public QorUiWshtCellAnchor {
public:
  static const QorUiLayoutAnchorIds kIds;
  static constexpr int kResize = 22798;
  static constexpr int kResizeOffset = 22953;

  QorUiWshtVolumeAnchor(CWnd* parent, KyDbObjectId object);
  QorUiWshtVolumeAnchor(CWnd* parent, const std::vector<KyDbObjectId>& ids);

protected:
  QorDbAnchorEntToLayoutNode* openAnchor(const QorDbGeo& entity, KyDbOpenMode mode) const override;
};

/// The leader anchor's worksheet: the node part, the leader angle and its
/// two extensions, neither of which may be negative.
class QorUiWshtLeaderAnchor : public QorUiWshtAnchorToNode {
public:
  static const QorUiLayoutAnchorIds kIds;
  static constexpr int kAngle = 22912;
  static constexpr int kFirstExtension = 22908;
  static constexpr int kSecondExtension = 22941;

  QorUiWshtLeaderAnchor(CWnd* parent, KyDbObjectId object);
  QorUiWshtLeaderAnchor(CWnd* parent, const std::vector<KyDbObjectId>& ids);

  QorEditBoxAngle& angleBox() { return mAngle; }
  QorEditBoxDist& firstExtensionBox() { return mFirstExtension; }
  QorEditBoxDist& secondExtensionBox() { return mSecondExtension; }

protected:
  QorDbAnchorEntToLayoutNode* openAnchor(const QorDbGeo& entity, KyDbOpenMode mode) const override;
  void loadOwn(const QorDbAnchorEntToLayoutNode& anchor, bool first) override;
  void applyOwn(QorDbAnchorEntToLayoutNode& anchor) const override;
  void exchangeOwn(CDataExchange* dx) override;

private:
  QorEditBoxAngle mAngle;
  QorEditBoxDist mFirstExtension;
  QorEditBoxDist mSecondExtension;
};
