// QorUiPpAnchorRailing.h - the page of railings that follow a stair: the
// side of the stair, the offset from it, and where the railing starts and
// ends along it unless the railing places itself. Values the railings
// don't share show mixed and are left as each has them.
#pragma once
#include <array>
#include <vector>

#include "KyAfxControls.h"
#include "QorEditBoxValues.h"
#include "QorUiBitmaps.h"
#include "QorUiComboExJustify.h"
#include "QorUiDlgWorksheet.h"
#include "QorUiPp.h"

class QorGeCompCurve2d;

/// A fixed post to add to a railing: its distance, its flags and whether the
/// railing lays its posts out anew at once (QorDbRailing::addFixedPost).
struct QorRailingPostToAdd {
  double distance = 0.0;
  int flags = 0;
  bool update = true;
  bool operator==(const QorRailingPostToAdd&) const = default;
};

/// The posts a railing on a stair gets at the stair's edges: one beside each
/// point where an edge crosses `path`, half a post width past it (or before
/// it at the path's end), then an end post at each end no such post stands
/// within the end-post distance of. `tolerance` is the equal-point one.
std::vector<QorRailingPostToAdd>
qorRailingPostsAtStairEdges(const QorGeCompCurve2d& path,
                            const std::vector<const QorGeCompCurve2d*>& edges, double postWidth,
                            double endPostDistance, double tolerance);

/// What the stair page and its worksheet show, and how they read and
/// write a railing's stair anchor.
class QorRailingStairFields {
public:
  static constexpr int kOffset = 2748;
  static constexpr int kStartOffset = 2749;
  static constexpr int kEndOffset = 2747;
  static constexpr int kAutomatic = 1281;
  static constexpr int kSide = 2850;
  static constexpr int kPostsAtStairEdges = 2704;
  /// The side combo's "*VARIES*" item, there only while the sides differ.
  static constexpr int kVariesItem = 3;

  QorRailingStairFields();

  /// The first railing's values; a later one's that differ become mixed (a
  /// worksheet's boxes are let show "*VARIES*" then). Objects that are no
  /// railing on a stair are passed over.
  void load(KyDbObject* object, bool first, bool worksheet);
  /// What the user set; a railing given any value, or asked for posts at
  /// the stair's edges, is evaluated anew from its stair, its corner posts
  /// placed anew, and then given those posts when asked.
  void apply(KyDbObject* object) const;
  void exchange(CDataExchange* dx);
  /// The start and end boxes are off while the railing places itself.
  void updateEnabling(CWnd* window) const;
  /// A side item picked; false for no selection.
  bool sideChosen(int index);
  std::array<QorEditBoxDist*, 3> boxes() { return {&offsetBox, &startOffsetBox, &endOffsetBox}; }

  QorEditBoxDist offsetBox, startOffsetBox, endOffsetBox;
  /// 0 off, 1 on, 2 the railings differ.
  int automaticState = 0;
  /// 0 the stair's first side, 1 its whole length, 2 its second side.
  int sideIndex = 0;
  bool sideVaries = false;
  /// Whether the next apply puts fixed posts at the stair's edges; never read
  /// from a railing.
  int postsAtStairEdges = 0;
};

class QorUiPpAnchorRailingToStair : public QorUiPpFloatingViewerBased {
  DECLARE_DYNCREATE(QorUiPpAnchorRailingToStair)
public:
  using Fields = QorRailingStairFields;
  static constexpr UINT kTemplate = 2698;
  static constexpr int kOffset = Fields::kOffset;
  static constexpr int kStartOffset = Fields::kStartOffset;
  static constexpr int kEndOffset = Fields::kEndOffset;
  static constexpr int kAutomatic = Fields::kAutomatic;
  static constexpr int kSide = Fields::kSide;
  static constexpr int kPostsAtStairEdges = Fields::kPostsAtStairEdges;
  static constexpr int kPicture = 2689;
  static constexpr UINT kPictureBitmap = 1113;
  /// What the distance boxes send the page when a value is committed.
  static constexpr UINT kBoxCommitted = 0x0469;

  explicit QorUiPpAnchorRailingToStair(int unused = 0);

  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  void onAddedToSheet() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  QorRailingStairFields fields;
  CComboBox sideCombo;
  QorUiCtrlBitmap picture;

private:
  void changed(bool modified);
};

/// The stair page's worksheet, for a list of railings or one open railing;
/// it also tells whether they follow whole stairs, single flights or both.
class QorUiWshtAnchorRailingToStair : public QorUiDlgWorksheetObject {
public:
  using Fields = QorRailingStairFields;
  static constexpr UINT kTemplate = 7092;
  static constexpr int kCaption = 3113;

  QorUiWshtAnchorRailingToStair(CWnd* parent, const std::vector<KyDbObjectId>& ids);
  QorUiWshtAnchorRailingToStair(CWnd* parent, KyDbObject* object);

  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  QorRailingStairFields fields;
  QorUiComboExJustify sideCombo;
  QorUiCtrlBitmap picture;

private:
  /// The caption's text by the railings' anchors; 0 when a listed railing
  /// or its anchor does not open, or there is no list.
  unsigned anchorKindCaption() const;
  /// The railings read, by what their anchors follow.
  int mWholeStairs = 0;
  int mFlights = 0;
};

/// The page of railings that take their heights from objects: whether they
/// keep to the objects, and whether they take the heights at their post
/// locations only or follow the objects' surface.
class QorUiPpAnchorRailingToObjects : public QorUiPpFloatingViewerBased {
  DECLARE_DYNCREATE(QorUiPpAnchorRailingToObjects)
public:
  static constexpr UINT kTemplate = 2697;
  static constexpr int kOption = 1281;
  /// The first of the two height buttons: following the surface; the
  /// second, at the post locations only.
  static constexpr int kFollowSurface = 2906;
  static constexpr int kAtPostLocations = 2907;
  static constexpr int kPicture = 2688;
  static constexpr UINT kPictureBitmap = 1114;

  explicit QorUiPpAnchorRailingToObjects(int unused = 0);

  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  /// 0 off, 1 on, 2 the railings differ.
  int optionState = 0;
  /// 0 following the surface, 1 at post locations only, -1 the railings differ.
  int heightMode = 1;
  QorUiCtrlBitmap picture;
};
