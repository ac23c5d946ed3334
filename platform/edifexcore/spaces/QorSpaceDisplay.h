// QorSpaceDisplay.h - how spaces and space boundaries show: in plan a space
// is its outline, a hatch and a label with its style and area in display
// units; in a model view the room between its floor and its ceiling. A
// boundary shows each edge as a band of its width, in a model view standing
// from its foot to its head.
#pragma once
#include <cstdint>

#include "QorDbDispRep.h"
#include "QorEdifexCore.h"

class QOR_EDIFEX_API QorDbDispRepSpacePlan : public QorDbDispRep {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispRepSpacePlan)
  static constexpr std::int16_t kCurrentVersion = 40;

  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  const KyRxClass* objectClass() const override;
  Kymo::ErrorStatus getCategoryName(std::string& name) const override;
  /// Hatch, outline and label: 1 when drawn.
  int drawGeometry(QorStreamKymo* stream, QorDispRepTData* data) override;
};

class QOR_EDIFEX_API QorDbDispRepSpaceModel : public QorDbDispRep {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispRepSpaceModel)
  static constexpr std::int16_t kCurrentVersion = 40;

  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  const KyRxClass* objectClass() const override;
  Kymo::ErrorStatus getCategoryName(std::string& name) const override;
  /// The outline swept from the top of the floor to the ceiling: 1 when drawn.
  int drawGeometry(QorStreamKymo* stream, QorDispRepTData* data) override;
};

class QOR_EDIFEX_API QorDbDispRepSpaceBoundary : public QorDbDispRep {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispRepSpaceBoundary)
  static constexpr std::int16_t kCurrentVersion = 40;

  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  const KyRxClass* objectClass() const override;
  /// One band per edge, across the edge by its justification; an edge
  /// without width is its curve. Each edge under its id as marker. 1 when drawn.
  int drawGeometry(QorStreamKymo* stream, QorDispRepTData* data) override;
};

class QOR_EDIFEX_API QorDbDispRepSpaceBoundaryModel : public QorDbDispRep {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispRepSpaceBoundaryModel)
  static constexpr std::int16_t kCurrentVersion = 40;

  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  const KyRxClass* objectClass() const override;
  Kymo::ErrorStatus getCategoryName(std::string& name) const override;
  /// Each edge's band standing from its foot to its head; an edge without
  /// width or height its curve at both. Each edge under its id as marker.
  int drawGeometry(QorStreamKymo* stream, QorDispRepTData* data) override;
};

/// The representations join the standard display sets while the library is loaded.
void qorRegisterSpaceDisplay();
void qorUnregisterSpaceDisplay();
