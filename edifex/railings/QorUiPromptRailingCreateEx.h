// QorUiPromptRailingCreateEx.h - drawing railings beside the property
// palette: free-standing along picked points, or on a stair or one flight of
// a stair through a stair anchor; each finished railing is a copy of the
// preview railing that the palette shows, and the command goes on with the
// same settings until the user ends it.
#pragma once
#include <string>
#include <vector>

#include "KyDbObjectId.h"
#include "KyGeMatrix3d.h"
#include "KyGePoint2d.h"
#include "KyGePoint3d.h"
#include "KyPiDynamicProperty.h"
#include "QorDbRailing.h"
#include "QorKeywordArray.h"
#include "QorRailingAutomation.h"
#include "QorUiPromptCreateEx.h"

class QorDbAnchorRailingToStair;
class QorDbStair;

/// The palette settings of the railing being drawn: its style by name in the
/// drawing; the attach mode, stair offset and automatic placement stay the
/// user's choices whatever the preview is meanwhile.
class QorRailingCreateSettings : public QorRailingPaletteSettings {
public:
  void takeFrom(const QorDbRailing& railing, KyDbDatabase* database);
  /// A style the drawing lacks is refused (eKeyNotFound); empty keeps the style.
  Kymo::ErrorStatus applyTo(QorDbRailing& railing, KyDbDatabase* database) const;
};

class QorUiPromptRailingCreateEx
    : public QorUiPromptCreateStyleBasedEx<QorDbRailing, QorRailingCreateSettings> {
public:
  enum Keyword {
    kStyle,
    kAttach,
    kGuardrail,
    kHandrail,
    kBottomRail,
    kBalusters,
    kPosts,
    kOffset,
    kMatch,
    kUndo,
    kKeywordCount
  };

  QorUiPromptRailingCreateEx();

  DragStatus sampler() override;
  bool update() override;

  /// The railing's settings taken over from an existing railing: the
  /// command then neither reads nor writes the last-used values.
  void initFromObject(KyDbObjectId id) { matchObject(id); }

  /// Through the railing class's creation properties of the settings
  /// object: 0 None, 1 Stair, 2 Flight; 0 and false when they are missing.
  int attachMode() const;
  void setAttachMode(int mode);
  bool automaticPlacement() const;
  void setAutomaticPlacement(bool on);
  /// 0 with the value read, 3 when the property is missing.
  int stairOffsetProperty(double& offset) const;
  void setStairOffsetProperty(double offset);
  /// The preview's stair anchor, else null.
  QorDbAnchorRailingToStair* stairAnchor();

  // What the stair attachment decides, given the stair open.
  /// The flight whose outline lies nearest to `pick` (world), the first of
  /// equally near ones; -1 for a stair without flights.
  static int nearestFlight(const QorDbStair& stair, const KyGePoint3d& pick);
  /// 0 nearest to the stair's first side, 2 to its second, else 1; `point`
  /// in the stair's coordinates.
  static int sideOfStair(const QorDbStair& stair, const KyGePoint2d& point);

  const KyDbObjectIdArray& createdRailings() const { return mCreated; }
  const std::vector<KyGePoint3d>& vertices() const { return mVertices; }
  const QorKeywordArray& keywords() const { return mKeywords; }
  bool stairPickPending() const { return mStairPickPending; }

protected:
  int doPrompt() override;
  std::string registrySection() const override { return "RailingAdd"; }
  void persistSettings(bool load) override;
  void rememberSettings() override;
  void onPropertyChanged(DISPID id) override;
  /// A railing started from a picked one is that railing's copy: the
  /// last-used values are neither read nor written.
  bool preparesSettingsWhenMatched() const override { return false; }
  /// The copy takes the source's stair anchor along.
  void prepareSeededObject(const QorDbRailing& source, QorDbRailing& preview) override;

private:
  /// The values the registry keeps, compared to decide what to write.
  struct Values {
    std::string styleName;
    double guardrailOffset = 0.0, handrailOffset = 0.0, stairOffset = 0.0, balusterSpacing = 0.0,
           postSpacing = 0.0, postTopExtension = 0.0, postBottomExtension = 0.0;
    int attachMode = 0, handrailPlacement = 0, bits = 0;
    bool automatic = false;
    bool hasStairOffset = false, hasExtensions = false;
  };
  Values valuesInForce() const;

  IDynamicProperty2* creationProperty(DISPID id) const;
  void updatePromptText();
  void setOriginAt(const KyGePoint3d& world);
  KyGePoint3d toLocal(const KyGePoint3d& world) const;

  // The run loop's steps: 0 end, 1 point taken, 2 redo, 3 restart.
  int dragPoints();
  int pickStair();
  int dispatchKeyword(int index);
  void rebuildPath();
  void appendRailing();
  void completeRailing();

  // The stair attachment.
  void applyAttachMode(int mode);
  void attachToStair(const QorDbStair* stair, const KyGePoint3d& pick);
  void ensureStairAnchor() { attachToStair(nullptr, KyGePoint3d::kOrigin); }
  void setStairSide(int side);
  void fitToPostWidth();
  void setStairExtentsFromPoints(const KyGePoint2d& start, const KyGePoint2d& end);
  void fitRailPlacements(QorDbRailing& made);
  /// The attached stair open for read, null without one; the caller closes it.
  QorDbStair* openAttachedStair();

  // Keywords.
  void askStyle();
  int askAttach();
  void askOffset();
  void switchComponent(int bit, unsigned question);
  void match();
  void undo();

  QorKeywordArray mKeywords;
  std::string mJigKeywords;
  bool mStairPickPending = true;
  bool mCommitPending = false;
  KyGePoint3d mLastPoint;
  std::vector<KyGePoint3d> mVertices; // prompt coordinates
  KyDbObjectId mStairId;
  KyGeMatrix3d mToLocal, mToWorld;
  KyDbObjectIdArray mCreated;
  mutable CComPtr<IDynamicProperty2> mAttachProperty, mAutomaticProperty, mOffsetProperty;
  Values mSnapshot;
};

/// A new stair anchor with the values of `source`, its stair too.
std::unique_ptr<QorDbAnchor> qorCopyRailingStairAnchor(const QorDbAnchorRailingToStair& source);
/// The railing's main-post width, 0 without a main post.
double qorRailingMainPostWidth(const QorDbRailing& railing);
