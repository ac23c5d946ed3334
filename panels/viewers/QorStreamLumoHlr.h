// QorStreamLumoHlr.h - the hidden-line stream: what the family's objects
// draw into it goes through the hidden-line pipeline of lumo8 and comes back
// as flat visible (and, by colour, hidden) line-work, each line with the
// properties of the primitive it came from.
#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "KyCmColor.h"
#include "KyDbObjectId.h"
#include "KyGeMatrix3d.h"
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"
#include "QorGeExtents.h"
#include "QorHlrLineGroups.h"
#include "QorStreamKymo.h"

class LM_Object;
class LM_Rendition;
class QorUiDlgProgressCancel;

/// What a captured line came from: one record per primitive sent.
struct QorHlrPrimitiveProperties {
  KyCmColor color;
  KyDbObjectId layer;
  KyDbObjectId linetype;
  KyDbObjectId material;
  double linetypeScale = 1.0;
  int lineWeight = 0;
  int selectionMarker = 0;
};

/// A line as the capture gave it back.
struct QorHlrSegment {
  KyGePoint3d start, end;
};

class QorStreamLumoHlr : public QorStreamKymo {
public:
  KYRX_DECLARE_MEMBERS(QorStreamLumoHlr)
  /// The colour of a primitive carries its index in 24 bits, 0xffffff
  /// standing for none; a run stops sending at this index.
  static constexpr int kIndexLimit = 0xfffffe;

  QorStreamLumoHlr();
  explicit QorStreamLumoHlr(KyDbDatabase* database);
  /// The result lines are drawn into the target, under the properties of
  /// the database's current layer, colour and linetype while none of their own.
  QorStreamLumoHlr(KyDbDatabase* database, QorStreamKymo* target);
  ~QorStreamLumoHlr() override;

  /// Solids by their faces turned to the eye (all faces in perspective) as
  /// occluders and their edges from the modeller's hidden-line display.
  void drawBody(const Formix::Body& body, const QorStreamColorToPropsMap* colors) override;
  void polygonPrimitive(const KyGePoint3d* points, const std::uint8_t* visibility,
                        std::uint32_t count) override;
  /// Areas also hide what lies behind them.
  void polylinePrimitive(const KyGePoint3d* points, std::uint32_t count, bool closed, int kind,
                         const KyGeVector3d* normal) override;
  void linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to) override;
  bool isPerspective() const override { return mPerspective; }
  bool drawsAuxiliaryGraphics() const override { return false; }
  int bodyDisplayMode() const override { return 8; }

  /// Before `startRendering`; the library is not touched.
  virtual void setCamera(const KyGePoint3d& eye, const KyGePoint3d& target, const KyGeVector3d& up,
                         double fieldWidth, double fieldHeight, bool perspective);
  /// Whether the results are re-centred (and, with a target, scaled back to
  /// drawing units) before they are kept or drawn.
  virtual bool mapsResultsToDrawing() const { return true; }
  /// Maps the extents onto the window box: x and y onto 50 .. 99950, the
  /// depth onto 0 .. 100000 / 1.001; a flat direction keeps unit scale.
  virtual void setWindowTransform(const QorGeExtents3d& extents);

  /// Builds the pipeline: hidden-line renderer on capture renderer on null
  /// device. A module that can't be loaded leaves the stream failed: it
  /// sends nothing and `finish` answers false.
  void startRendering(bool displayHiddenLines);
  /// Completes the run, reads the captured lines back and cleans them up;
  /// false when nothing was captured, the user cancelled or the run failed.
  bool finish(QorUiDlgProgressCancel* progress);
  /// Takes a capture as `finish` reads it back from the library, in window
  /// coordinates; a stream whose capture comes from elsewhere.
  void takeCapture(std::vector<QorHlrSegment> lines, std::vector<int> indices,
                   std::vector<int> hidden);
  /// Sorts the captured lines into the groups and removes overlaps, unless
  /// bypassed; then draws them into the target or keeps them.
  bool cleanUpLines(QorUiDlgProgressCancel* progress);

  int resultCount() const { return mGroups.count(); }
  /// Numbered through the five groups in group order; null past the end.
  const QorHlrResultLine* resultLine(int index) const { return mGroups.line(index); }
  /// eInvalidInput for an index not below the record count.
  Kymo::ErrorStatus primitiveProperties(int index, QorHlrPrimitiveProperties& properties) const;
  const std::vector<QorHlrSegment>& capturedLines() const { return mCapturedLines; }
  const std::vector<int>& capturedIndices() const { return mCapturedIndices; }
  const QorGeExtents3d& resultExtents() const { return mExtents; }
  int primitiveCount() const { return mPrimitiveCount; }
  /// eOk, else why the run can give no true line-work: a module that
  /// could not be loaded, or more primitives than the colours can tell apart.
  Kymo::ErrorStatus status() const { return mStatus; }
  /// Detaches and unloads the pipeline, forgets the capture and the records.
  void releaseRendering();
  /// Hidden lines of primitives in this colour survive the clean-up.
  void addHiddenLineColor(const KyCmColor& color) { mHiddenLineColors.push_back(color); }

  bool bypassesLineCleanup() const { return mBypassLineCleanup; }
  bool doesFaceIntersections() const { return mDoFaceIntersections; }
  int precision() const { return mPrecision; }

protected:
  /// Appends the record of the current properties and sets the rendition's
  /// colour to its index; false (nothing to send) once the limit is reached
  /// or when the pipeline failed.
  bool beginPrimitive();
  /// The renderer primitives are sent to; null before `startRendering`.
  LM_Object* hiddenLineRenderer() const { return mHlrRenderer.get(); }
  LM_Rendition* rendition() const { return mRendition.get(); }
  const KyGeMatrix3d& windowTransform() const { return mWindowTransform; }
  bool inBody() const { return mInBody; }
  /// The index at which sending stops; lower in tests of the limit.
  void setIndexLimit(int limit) { mIndexLimit = limit; }

private:
  void createPipeline();
  void loadPreferences();
  void setUpDevice();
  void setUpRenderers(bool displayHiddenLines);
  /// The capture renderer's arrays, after the pipeline's update.
  bool readCapture();
  void sendPolygon(const KyGePoint3d* points, std::uint32_t count);
  void sendLine(const KyGePoint3d& from, const KyGePoint3d& to);
  /// The line joins its group, or is left out; false when it is a point.
  bool groupLine(QorHlrResultLine line);
  bool survivesAsHidden(int index) const;
  bool takesPartInCleanUp(int index) const;
  KyGeMatrix3d resultMapping();
  /// The mean extent of the captured lines once mapped: the cells they are found by.
  double typicalLength(const KyGeMatrix3d& mapping) const;
  void drawResults();
  void roundResults();
  KyDbDatabase* targetDatabase() const;
  QorHlrPrimitiveProperties noPrimitiveProperties() const;
  KyDbObjectId targetLayer(KyDbObjectId source);
  KyDbObjectId targetLinetype(KyDbObjectId source);

  std::unique_ptr<LM_Object> mNullDevice;
  std::unique_ptr<LM_Object> mCaptureRenderer;
  std::unique_ptr<LM_Object> mHlrRenderer;
  std::unique_ptr<LM_Rendition> mRendition;
  int mPrimitiveCount = 0;
  int mIndexLimit = kIndexLimit;
  std::vector<QorHlrPrimitiveProperties> mProperties;
  bool mInBody = false;
  KyGeMatrix3d mWindowTransform;
  QorHlrLineGroups mGroups;
  std::vector<QorHlrSegment> mCapturedLines;
  std::vector<int> mCapturedIndices;
  std::vector<int> mCapturedHidden;
  std::vector<KyCmColor> mHiddenLineColors;
  bool mBypassLineCleanup = false;
  bool mDoFaceIntersections = true;
  KyGePoint3d mEye, mTarget;
  KyGeVector3d mUp;
  double mFieldWidth = 1.0, mFieldHeight = 1.0;
  bool mPerspective = false;
  QorStreamKymo* mTargetStream = nullptr;
  int mWindowWidth = 0, mWindowHeight = 0;
  QorGeExtents3d mExtents;
  int mPrecision = 5000;
  double mPixelsPerUnit = 1.0;
  Kymo::ErrorStatus mStatus = Kymo::eOk;
  bool mLoaded = false;
  bool mDisplayHiddenLines = false;
  std::unordered_map<KyDbObjectId, KyDbObjectId> mLayerCache;
  std::unordered_map<KyDbObjectId, KyDbObjectId> mLinetypeCache;
};
