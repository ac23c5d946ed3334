// QorGsDrawable.h - what a viewer shows: a host drawable that draws its
// content through its own graphics-system stream under a display
// configuration, so that the family's objects look as in a drawing's
// viewport. The kinds differ only in their content.
#pragma once
#include <memory>

#include "KyComObject.h"
#include "KyDbEntity.h"
#include "KyDbObjectId.h"
#include "KyGeVector3d.h"
#include "KyGiDrawable.h"
#include "QorGePolyline2d.h"

class KyGsModel;
class KyGsNode;
class KyGsView;
class QorDbDispRepConfig;
class QorStreamGS;
class QorStreamKymo;
class QorToolBase;
class QorGsViewerWindowBased;
class QorUiDlgFloatingViewerBased;

/// What a caller's object offers to be drawn in a viewer (a building
/// element's preview, a grid cell's graphics): its drawing into a stream.
class QorGsDrawSource {
public:
  virtual ~QorGsDrawSource() = default;
  virtual void draw(QorStreamKymo* stream) = 0;
};

/// A drawable without content; its kinds give what it draws.
class QorGsDrawable : public KyGiDrawable {
public:
  KYRX_DECLARE_MEMBERS(QorGsDrawable)
  /// Draws for the drawing; null means the working drawing.
  explicit QorGsDrawable(KyDbDatabase* database = nullptr);
  ~QorGsDrawable() override;

  /// The working drawing's first layer shown (layer 0 when none is), colour
  /// 7, continuous, its current lineweight and linetype scale; answers 9.
  std::uint32_t setAttributes(KyGiDrawableTraits* traits) override;
  /// False: the content depends on the view, so the host asks for the viewport draw.
  bool worldDraw(KyGiWorldDraw*) override { return false; }
  void viewportDraw(KyGiViewportDraw* draw) override;
  bool isPersistent() const override { return false; }
  KyDbObjectId id() const override { return {}; }
  void setGsNode(KyGsNode* node) override { mGsNode = node; }
  KyGsNode* gsNode() const override { return mGsNode; }

  /// The view the drawable is shown in, and the model it is added with.
  KyGsView* view() const { return mView; }
  void setView(KyGsView* view, KyGsModel* model);
  /// Adds itself to its view and updates it; nothing without a view.
  void addToView();
  /// Erases itself from its view and updates it; nothing without a view.
  void eraseFromView();
  /// The id-list kinds take a copy; the others ignore it.
  virtual void setObjectIds(const KyDbObjectIdArray&) {}
  /// False while they are not valid.
  bool getExtents(KyDbExtents& extents) const;
  /// Measures the content as it draws for the view vector (or, with
  /// `useDirection`, for that direction); true.
  bool computeExtents(const KyGeVector3d& direction, bool useDirection);
  void resetExtents();
  /// With `recompute` the extents start anew from the box.
  void addExtents(const KyDbExtents& box, bool recompute);

  /// Null: the content draws with the stream's defaults.
  void setDisplayConfiguration(KyDbObjectId id) { mConfiguration = id; }
  KyDbObjectId displayConfiguration() const { return mConfiguration; }
  void setSkipHiddenLayers(int skip) { mSkipHiddenLayers = skip; }
  int skipHiddenLayers() const { return mSkipHiddenLayers; }
  bool isSkipDrawing() const { return mSkipDrawing; }
  void setSkipDrawing(bool skip) { mSkipDrawing = skip; }
  /// From the target towards the camera: the plan view is (0, 0, 1).
  const KyGeVector3d& viewVector() const { return mViewVector; }
  void setViewVector(const KyGeVector3d& vector) { mViewVector = vector; }
  bool isShaded() const { return mShaded; }
  void setShaded(bool shaded) { mShaded = shaded; }
  QorStreamGS* stream() const { return mStream.get(); }
  /// None is ignored.
  void setDatabase(KyDbDatabase* database);
  /// What the kind draws; nothing here.
  virtual void drawContents(QorStreamKymo* stream);

protected:
  /// Re-targets the stream at the draw with the shaded flag and the
  /// viewer's settings: frozen layers skipped, by-block and by-layer
  /// colours resolved.
  void prepareStream(KyGiViewportDraw* draw, bool shaded);
  /// Draws the content into the stream, under the configuration when there
  /// is one that opens; the set is picked for `lookup` and drawn for
  /// `drawn` (unless the configuration fixes its direction).
  void drawConfigured(QorStreamKymo& stream, const KyGeVector3d& lookup, const KyGeVector3d& drawn);

private:
  std::unique_ptr<QorStreamGS> mStream;
  KyDbExtents mExtents;
  KyDbObjectId mConfiguration;
  KyGeVector3d mViewVector{0, 0, 1};
  bool mExtentsValid = false;
  int mSkipHiddenLayers = 0;
  bool mSkipDrawing = false;
  KyGsNode* mGsNode = nullptr;
  KyGsView* mView = nullptr;
  KyGsModel* mModel = nullptr;
  bool mShaded = false;
  bool mExtentsEmpty = true;
};

/// A 2d polyline of its own, or (when asked) a source object's drawing.
class QorGsQorGeDrawable : public QorGsDrawable {
public:
  KYRX_DECLARE_MEMBERS(QorGsQorGeDrawable)
  QorGsQorGeDrawable() = default;
  /// The source stays the caller's and must outlive the drawable.
  explicit QorGsQorGeDrawable(QorGsDrawSource* source) : mSource(source) {}
  void setUseSource(bool use) { mUseSource = use; }
  /// The polyline becomes a copy of the curve.
  Kymo::ErrorStatus copyPolyline(const QorGeCompCurve2d& curve);
  const QorGePolyline2d& polyline() const { return mPolyline; }

  void drawContents(QorStreamKymo* stream) override;

private:
  QorGePolyline2d mPolyline;
  QorGsDrawSource* mSource = nullptr;
  bool mUseSource = false;
};

/// A grid cell's graphics.
class QorGsCellGraficsDrawable : public QorGsDrawable {
public:
  KYRX_DECLARE_MEMBERS(QorGsCellGraficsDrawable)
  QorGsCellGraficsDrawable() = default;
  /// The source stays the caller's and must outlive the drawable.
  explicit QorGsCellGraficsDrawable(QorGsDrawSource* source) : mSource(source) {}

  void drawContents(QorStreamKymo* stream) override;

private:
  QorGsDrawSource* mSource = nullptr;
};

/// What the id-list kinds share: a copy of the list, and each id that
/// opens as an entity drawn with its properties.
class QorGsIdListDrawable : public QorGsDrawable {
public:
  using QorGsDrawable::QorGsDrawable;
  void setObjectIds(const KyDbObjectIdArray& ids) override { mIds = ids; }
  const KyDbObjectIdArray& objectIds() const { return mIds; }
  void drawContents(QorStreamKymo* stream) override;

private:
  KyDbObjectIdArray mIds;
};

/// A list of objects, each drawn as in the drawing.
class QorGsContentViewerDrawable : public QorGsIdListDrawable {
public:
  KYRX_DECLARE_MEMBERS(QorGsContentViewerDrawable)
  using QorGsIdListDrawable::QorGsIdListDrawable;
};

/// A list of objects; with skip hidden layers set, those on frozen or
/// switched-off layers are left out.
class QorGsModelExplorerDrawable : public QorGsIdListDrawable {
public:
  KYRX_DECLARE_MEMBERS(QorGsModelExplorerDrawable)
  using QorGsIdListDrawable::QorGsIdListDrawable;
  void drawContents(QorStreamKymo* stream) override;
};

/// A list of objects shown in the object viewer. A block reference draws
/// under its own transform, once: the stream's entity drawing applies it.
class QorGsObjectViewerDrawable : public QorGsIdListDrawable {
public:
  KYRX_DECLARE_MEMBERS(QorGsObjectViewerDrawable)
  using QorGsIdListDrawable::QorGsIdListDrawable;
};

/// What the floating-viewer dialog that owns the viewer draws into it.
class QorGsFloatingViewerDrawable : public QorGsDrawable {
public:
  KYRX_DECLARE_MEMBERS(QorGsFloatingViewerDrawable)
  QorGsFloatingViewerDrawable() = default;
  explicit QorGsFloatingViewerDrawable(QorUiDlgFloatingViewerBased* dialog) : mDialog(dialog) {}

  void drawContents(QorStreamKymo* stream) override;

private:
  QorUiDlgFloatingViewerBased* mDialog = nullptr;
};

/// The object a palette tool holds, as the tool would make it.
class QorToolGsDrawable : public QorGsDrawable {
public:
  KYRX_DECLARE_MEMBERS(QorToolGsDrawable)
  QorToolGsDrawable() = default;
  /// The tool owns the drawable as a member.
  explicit QorToolGsDrawable(QorToolBase* tool) : mTool(tool) {}

  void drawContents(QorStreamKymo* stream) override;

private:
  bool heldObject(CComPtr<IUnknown>& held) const;
  /// An object held in no drawing, drawn as its tool would make it: a copy
  /// with the tool applied.
  void drawAsMade(KyDbEntity& entity, QorStreamKymo* stream) const;

  QorToolBase* mTool = nullptr;
};

/// A window-based viewer's content, with one display representation
/// chosen: that representation draws over the others of its set.
class QorGsViewerWindowBasedDrawable : public QorGsDrawable {
public:
  KYRX_DECLARE_MEMBERS(QorGsViewerWindowBasedDrawable)
  QorGsViewerWindowBasedDrawable() = default;
  explicit QorGsViewerWindowBasedDrawable(QorGsViewerWindowBased* owner) : mOwner(owner) {}
  void setDispRep(KyDbObjectId id) { mDispRep = id; }
  KyDbObjectId dispRep() const { return mDispRep; }
  void viewportDraw(KyGiViewportDraw* draw) override;

  void drawContents(QorStreamKymo* stream) override;

private:
  QorGsViewerWindowBased* mOwner = nullptr;
  KyDbObjectId mDispRep;
};
