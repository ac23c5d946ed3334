// QorGsDrawable.h - what a viewer shows: one host drawable added to the
// viewer's main view, with the view direction, display configuration and
// extents of its content. The kinds of content derive from it.
#pragma once
#include "KyDbEntity.h"
#include "KyDbObjectId.h"
#include "KyGeVector3d.h"
#include "KyGiDrawable.h"

class KyDbDatabase;
class KyGsModel;
class KyGsView;

/// Draws nothing itself; a kind draws its content in its viewport draw.
class QorGsDrawable : public KyGiDrawable {
public:
  /// Null means the working database.
  explicit QorGsDrawable(KyDbDatabase* database = nullptr) : mDatabase(database) {}

  bool worldDraw(KyGiWorldDraw*) override { return false; }
  bool isPersistent() const override { return false; }
  KyDbObjectId id() const override { return {}; }
  void setGsNode(KyGsNode* node) override { mNode = node; }
  KyGsNode* gsNode() const override { return mNode; }

  QorGsDrawable* self() { return this; }
  KyGsView* view() const { return mView; }
  void setView(KyGsView* view) { mView = view; }
  void setModel(KyGsModel* model) { mModel = model; }
  /// Adds itself to its view with its model and updates the view; nothing
  /// without a view.
  virtual void addToView();
  virtual void eraseFromView();
  /// The base has no list of objects.
  virtual void setObjectIds(const KyDbObjectIdArray&) {}
  /// False until extents are computed or added.
  virtual bool getExtents(KyDbExtents& extents) const;
  /// Measures the content for the direction; the base has none to measure.
  virtual bool computeExtents(const KyGeVector3d& direction, bool useDirection);
  virtual void resetExtents();
  virtual void addExtents(const KyDbExtents& box, bool recompute);

  void setDisplayConfiguration(KyDbObjectId id) { mDisplayConfiguration = id; }
  KyDbObjectId displayConfiguration() const { return mDisplayConfiguration; }
  void setSkipHiddenLayers(int skip) { mSkipHiddenLayers = skip; }
  bool isSkipDrawing() const { return mSkipDrawing; }
  void setSkipDrawing(bool skip) { mSkipDrawing = skip; }
  /// From the target towards the camera: the plan view is (0, 0, 1).
  const KyGeVector3d& viewVector() const { return mViewVector; }
  void setViewVector(const KyGeVector3d& vector) { mViewVector = vector; }
  void setShaded(bool shaded) { mShaded = shaded; }
  bool isShaded() const { return mShaded; }
  /// None is ignored.
  void setDatabase(KyDbDatabase* database);
  KyDbDatabase* database() const;

private:
  KyDbDatabase* mDatabase;
  KyDbExtents mExtents;
  KyDbObjectId mDisplayConfiguration;
  KyGeVector3d mViewVector{0, 0, 1};
  bool mExtentsValid = false;
  int mSkipHiddenLayers = 0;
  bool mSkipDrawing = false;
  KyGsNode* mNode = nullptr;
  KyGsView* mView = nullptr;
  KyGsModel* mModel = nullptr;
  bool mShaded = false;
};
