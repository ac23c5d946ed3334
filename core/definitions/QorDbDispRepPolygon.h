// QorDbDispRepPolygon.h - how polygons draw: the model representation shows
// the style's edge band and the area inside it with two edge lines, two
// fills and two hatches, each under its own display component; the
// true-colour one draws them in two colours, filled or outlined.
#pragma once
#include <memory>
#include <vector>

#include "KyCmColor.h"
#include "QorDbDispProps.h"
#include "QorDbDispRep.h"
#include "QorDispComp.h"
#include "QorDispRepTData.h"
#include "QorImpArray.h"

class QorDbPolygon;
class QorDbPolygonStyle;
class QorGeProfile;

/// The six components, in their filed order.
class QorDbDispPropsPolygonModel : public QorDbDispProps {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispPropsPolygonModel)
  static constexpr std::int16_t kCurrentVersion = 40;
  enum Index : int { kInnerEdge, kOuterEdge, kArea, kEdge, kAreaHatch, kEdgeHatch, kCount };

  QorDbDispPropsPolygonModel();
  std::int16_t firstVersion() const override { return 30; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  void setDatabaseDefaults(KyDbDatabase* database) override;
  void setObjectDefaults(KyDbDatabase* database) override;
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;
  void getDispComponents(std::vector<std::string>& names,
                         std::vector<QorDispComp*>& components) const override;

  QorDispCompEnt* componentAt(int index) const;
  QorDispCompEnt* innerEdgeComponent() const { return componentAt(kInnerEdge); }
  QorDispCompEnt* outerEdgeComponent() const { return componentAt(kOuterEdge); }
  QorDispCompEnt* areaComponent() const { return componentAt(kArea); }
  QorDispCompEnt* edgeComponent() const { return componentAt(kEdge); }
  QorDispCompHatch* areaHatchComponent() const;
  QorDispCompHatch* edgeHatchComponent() const;

private:
  std::unique_ptr<QorImpArray> mComponents;
};

/// Two colours and whether the band and the area fill (mode 1) or show
/// their outlines (any other mode).
class QorDbDispPropsPolygonTrueColour : public QorDbDispProps {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispPropsPolygonTrueColour)
  static constexpr std::int16_t kCurrentVersion = 40;

  QorDbDispPropsPolygonTrueColour();
  std::int16_t firstVersion() const override { return 30; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  void setObjectDefaults(KyDbDatabase* database) override;

  KyCmColor edgeColor() const;
  KyCmColor areaColor() const;
  Kymo::ErrorStatus setEdgeColor(const KyCmColor& color);
  Kymo::ErrorStatus setAreaColor(const KyCmColor& color);
  int edgeFillMode() const;
  int areaFillMode() const;
  Kymo::ErrorStatus setEdgeFillMode(int mode);
  Kymo::ErrorStatus setAreaFillMode(int mode);

private:
  KyCmColor mEdgeColor, mAreaColor;
  int mEdgeFillMode = 2, mAreaFillMode = 2;
};

/// What one draw of a polygon gathers; the style and properties are open
/// for read from `beginDraw` to `endDraw`.
class QorDispRepTDataPolygon : public QorDispRepTData {
public:
  KYRX_DECLARE_MEMBERS(QorDispRepTDataPolygon)
  const QorDbPolygon* polygon = nullptr;
  QorDbPolygonStyle* style = nullptr;
  QorStreamKymo* stream = nullptr;
  QorDbDispProps* props = nullptr;
};

class QorDbDispRepPolygon : public QorDbDispRep {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispRepPolygon)
  static constexpr std::int16_t kCurrentVersion = 40;

  std::int16_t firstVersion() const override { return 30; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  const KyRxClass* objectClass() const override;
  /// A polygon brings its style along; a style stands for itself.
  void collectObject(const KyDbObject* object, KyDbObjectIdArray& ids,
                     std::vector<std::string>& names) const override;
  /// Status 3 (the placeholder) for no polygon or a style that doesn't open.
  Kymo::ErrorStatus beginDraw(QorStreamKymo* stream, QorDispRepTData* data) override;
  void endDraw(QorStreamKymo* stream, QorDispRepTData* data) override;
  const KyRxClass* tDataClass() const override { return QorDispRepTDataPolygon::desc(); }
  /// Each segment's start and middle, ring by ring, in world coordinates.
  Kymo::ErrorStatus getStretchPoints(QorDbEntity* entity,
                                     std::vector<KyGePoint3d>& points) override;
  /// Moves those points, keeping lines straight; a move that leaves an
  /// invalid outline is undone and reported once until a valid one follows.
  /// eZeroLength for no offset.
  Kymo::ErrorStatus moveStretchPointsAt(QorDbEntity* entity, const std::vector<int>& indices,
                                        const KyGeVector3d& offset) override;

  /// The outlines for drawing: the outline oriented counter-clockwise and
  /// offset as the style says; an inner one only with a positive area.
  static void computeEdgeOutlines(const QorGeProfile& profile, const QorDbPolygonStyle& style,
                                  std::unique_ptr<QorGeProfile>& outer,
                                  std::unique_ptr<QorGeProfile>& inner);

private:
  /// Set once the invalid-stretch message is out; not filed.
  bool mStretchWarned = false;
};

class QorDbDispRepPolygonModel : public QorDbDispRepPolygon {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispRepPolygonModel)

  QorDbDispRepPolygonModel();
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  Kymo::ErrorStatus getCategoryName(std::string& name) const override;
  const KyRxClass* dispPropsClass() const override;
  /// The band and the area under their components; 1 when a polygon was drawn.
  int drawGeometry(QorStreamKymo* stream, QorDispRepTData* data) override;
};

/// The band filled in the edge colour and the area in the area colour, or
/// their outlines; nothing is filled while the drawing's FILLMODE is off.
class QorDbDispRepPolygonTrueColour : public QorDbDispRepPolygon {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispRepPolygonTrueColour)

  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  Kymo::ErrorStatus getCategoryName(std::string& name) const override;
  const KyRxClass* dispPropsClass() const override;
  /// 1 when a polygon was drawn.
  int drawGeometry(QorStreamKymo* stream, QorDispRepTData* data) override;
};

/// The band between the outlines as profiles of one outer ring each: the
/// outer outline's first outer ring around the inner outline's rings, then
/// one piece per hole of the inner outline with the outer outline's holes
/// inside it. Nothing when either is null.
void qorSplitEdgeBand(const QorGeProfile* outer, const QorGeProfile* inner,
                      std::vector<std::unique_ptr<QorGeProfile>>& pieces);
