// QorUiPromptDimCreate.h - creating a dimension group from the command line:
// the user picks the objects to measure, drags the dimension line into place
// (turning it a quarter with the space bar, by an angle with Rotation, or
// along a picked curve with Align), and a copy of the settings' group is
// appended to the current space with the objects attached.
#pragma once
#include <string>
#include <vector>

#include "QorDbDimensionGroup.h"
#include "QorDimCreateGeometry.h"
#include "QorEdifexAutomation.h"
#include "QorKeywordArray.h"
#include "QorUiPromptCreateEx.h"

/// The DISPIDs of IQorDimension.
enum QorDimensionDispid : DISPID {
  kQorDimensionStyleName = 0x22701,
};

const QorAutomationClass& qorDimensionAutomationClass();

/// The palette settings of the group being created: its style by name.
class QorDimGroupSettings : public QorAutomationObject {
public:
  QorDimGroupSettings();
  void takeFrom(const QorDbDimensionGroup& group, KyDbDatabase* database);
  /// A style the drawing lacks is refused (eKeyNotFound); empty keeps the style.
  Kymo::ErrorStatus applyTo(QorDbDimensionGroup& group, KyDbDatabase* database) const;
};
using IQorDimension = QorDimGroupSettings;

class QorUiPromptDimCreate
    : public QorUiPromptCreateStyleBasedEx<QorDbDimensionGroup, IQorDimension> {
public:
  enum State { kFinished = 0, kSelecting = 2, kPlacing = 3, kRotating = 4 };
  enum Keyword { kStyle = 0, kRotation = 1, kAlign = 2 };

  QorUiPromptDimCreate();

  KyDbEntity* entity() const override { return mGeometry.dimension(); }
  DragStatus sampler() override;
  bool update() override;

  /// The settings of an existing group, none of its objects.
  void initFromObject(KyDbObjectId id) { matchObject(id); }

  int state() const { return mState; }
  const QorDimCreateGeometry& geometry() const { return mGeometry; }
  const std::vector<QorDimPickedObject>& objects() const { return mObjects; }
  /// The group the prompt appended; null before.
  KyDbObjectId createdGroup() const { return mCreated; }
  /// Shown and accepted of each keyword, as the state offers them.
  void updateKeywords();
  const QorKeywordArray& keywords() const { return mKeywords; }
  /// The host's answer to a drag: whether the placing goes on.
  bool handleDragStatus(DragStatus status);

protected:
  int doPrompt() override;
  std::string registrySection() const override { return "QorDimensionPromptEx"; }
  void persistSettings(bool load) override;
  void rememberSettings() override;
  void applyLayerKey() override;
  void prepareSeededObject(const QorDbDimensionGroup& source,
                           QorDbDimensionGroup& preview) override;

private:
  void applyDisplayProps();
  void setUpPlane();
  std::string promptText() const;
  /// Objects selected before the command skip the selection.
  void takePickFirstSet();
  /// 0 to go on, 3 to end.
  int selectObjects();
  /// Adds the objects but those refused; answers how many were refused.
  int addObjects(const std::vector<QorDimPickedObject>& picked);
  bool acceptInput();
  int handleKeyword(int index);
  void askStyle();
  void alignToPickedCurve();
  Kymo::ErrorStatus createDimensionGroup();

  QorKeywordArray mKeywords;
  int mState = kSelecting;
  std::vector<QorDimPickedObject> mObjects;
  KyGePoint3d mPlacementPoint;
  KyGePoint3d mRotationPoint;
  KyGeVector3d mDimensionDirection;
  KyGeVector3d mSavedDirection;
  bool mSpaceHeld = false;
  bool mObjectsPreset = false;
  QorDimCreateGeometry mGeometry;
  std::string mInitialStyleName;
  KyDbObjectId mCreated;
};
