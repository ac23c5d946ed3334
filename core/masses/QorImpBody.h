// QorImpBody.h - the implementation half of entities whose geometry is a
// solid body (mass elements, mass groups): the body in the entity's own
// coordinates, rebuilt lazily when stale or when the drawing's facet
// deviation moved, and two user values that are filed but not interpreted.
#pragma once
#include <memory>
#include <string>

#include "FormixBody.h"
#include "QorImpGeo.h"

class QorImpBody : public QorImpGeo {
public:
  KYRX_DECLARE_MEMBERS(QorImpBody)

  static constexpr std::int16_t kFirstVersion = 1;
  static constexpr std::int16_t kCurrentVersion = 40;
  /// A change of the facet deviation by this much or more rebuilds the body.
  static constexpr double kDeviationStep = 0.01;

  std::int16_t firstVersion() const override { return kFirstVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }

  /// The body must be built anew before its next use.
  virtual void invalidateBody();
  /// Lets go of what caches hold for this object; keyed shapes give up their shared entry.
  virtual void invalidateCache() { invalidateBody(); }
  virtual double volume() const;
  /// The body in the entity's own coordinates, valid until the next refresh.
  /// Shapes may hand out a body shared with other elements: never change it.
  virtual const Formix::Body* body() const;
  /// Fills `body`; eNotImplemented (nothing can be built) in the base.
  virtual Kymo::ErrorStatus buildBody(Formix::Body& body) const;
  /// A copy of `body` in world coordinates.
  Kymo::ErrorStatus getBody(Formix::Body& body) const override;

  /// The extents of the body's vertices; a body without vertices leaves them as they were.
  Kymo::ErrorStatus getLocalExtents(KyGeBoundBlock3d& extents) const override;
  Kymo::ErrorStatus getWorldExtents(KyGeBoundBlock3d& extents) const override;
  Kymo::ErrorStatus getExtents(KyGeBoundBlock3d& extents) const override;
  /// The placement, the text and the value; the body is built anew.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  /// The placement, then the volume in the set-up's volume unit.
  void describe(QorDesc& list) const override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  const std::string& text() const;
  /// Null clears; eStringTooLong for more than 255 characters.
  Kymo::ErrorStatus setText(const char* text);
  Kymo::ErrorStatus value(double& value) const;
  /// Negative values (and values within the tolerance of 0) are stored as 0;
  /// NaN and infinity are refused (eInvalidInput) and the value kept.
  Kymo::ErrorStatus setValue(double value);
  /// Builds the body when stale or when the facet deviation moved by a step.
  void refreshBody() const;
  /// The facet deviation of the owner's drawing, else of the working drawing.
  double facetDeviation() const;
  /// Facets of a circle of that radius under the same drawing's settings.
  int circleFacetCount(double radius) const;
  /// Writes a copy of the body, carried by `matrix`, with the modeller's file
  /// form: eCantOpenFile when the file can't be opened for writing.
  Kymo::ErrorStatus saveBodyToFile(const char* path, const KyGeMatrix3d& matrix) const;
  bool isBodyStale() const { return mStale; }

protected:
  /// The drawing whose facet settings apply.
  KyDbDatabase* facetDatabase() const;

private:
  // What most bodies never hold: shapes that share their bodies keep none of
  // their own, and few users set the text or the value. Made when first needed.
  struct Extras {
    std::string text;
    double value = 0.0;
    // The body and what it was built with are a cache behind the const queries.
    std::unique_ptr<Formix::Body> body;
    double lastDeviation = 0.0;
  };
  /// Made when `needed`; null while neither needed nor made.
  Extras* extrasFor(bool needed) const;
  double userValue() const { return mExtras ? mExtras->value : 0.0; }
  double lastDeviation() const { return mExtras ? mExtras->lastDeviation : 0.0; }

  mutable bool mStale = true;
  mutable std::unique_ptr<Extras> mExtras;
};

/// The host matrix as the modeller's transform.
Formix::Transf3d qorToTransf3d(const KyGeMatrix3d& matrix);
