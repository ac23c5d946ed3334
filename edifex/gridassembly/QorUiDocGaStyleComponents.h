// QorUiDocGaStyleComponents.h - the component editor's documents over one
// grid-assembly style or object. The editor works on a copy of the
// components and grid; only `commit` writes them back, so a cancelled edit
// leaves the drawing as it was.
#pragma once
#include <memory>

#include "QorUiDocGaCompBase.h"

class QorDbGridAssembly;
class QorDbGridAssemblyStyle;

/// The edited components and grid, held as copies of the drawing's.
class QorUiDocGaCompCopy : public QorUiDocGaCompBase {
  DECLARE_DYNAMIC(QorUiDocGaCompCopy)
public:
  QorUiDocGaCompCopy();
  ~QorUiDocGaCompCopy() override;

  QorGaComponentSet* componentSet() const override { return mComponents.get(); }
  KyDbDatabase* database() const override { return mDatabase; }
  QorGeGridAssemblyDef* gridDefinition() const override { return mGrid.get(); }
  std::uint16_t nextCellAssignmentId() override { return mNextCellId++; }
  std::uint16_t nextEdgeAssignmentId() override { return mNextEdgeId++; }
  Kymo::ErrorStatus setGridDefinition(std::unique_ptr<QorGeGridAssemblyDef>& grid) override;

protected:
  /// Copies the set and the grid and prepares the bookkeeping; false
  /// (nothing taken) without both. The counters go on from the given ids.
  bool takeCopies(KyDbDatabase* database, const QorGaComponentSet* components,
                  const QorGeGridAssemblyDef* grid, std::uint16_t nextCellId,
                  std::uint16_t nextEdgeId, HWND owner);
  /// Fresh copies of the edited set and grid given to the opened style or
  /// object; the first refusal's status.
  template <class Target> Kymo::ErrorStatus commitInto(Target& target) const;

private:
  KyDbDatabase* mDatabase = nullptr;
  std::unique_ptr<QorGaComponentSet> mComponents;
  std::unique_ptr<QorGeGridAssemblyDef> mGrid;
  std::uint16_t mNextCellId = 1;
  std::uint16_t mNextEdgeId = 1;
};

class QorUiDocGaStyleComponents : public QorUiDocGaCompCopy {
  DECLARE_DYNAMIC(QorUiDocGaStyleComponents)
public:
  QorUiDocGaStyleComponents();
  ~QorUiDocGaStyleComponents() override;

  /// Copies the style's components and grid and prepares the bookkeeping;
  /// false (nothing taken) when it is no grid-assembly style with both.
  bool attach(KyDbObjectId style, HWND owner = nullptr);
  /// The same from the style opened by the caller.
  bool attach(const QorDbGridAssemblyStyle& style, HWND owner = nullptr);
  /// Writes the edited copy into the style; the first refusal's status.
  Kymo::ErrorStatus commit();
  /// The same into the style opened for write by the caller.
  Kymo::ErrorStatus commit(QorDbGridAssemblyStyle& style) const;
  KyDbObjectId styleId() const { return mStyle; }

private:
  KyDbObjectId mStyle;
};

/// Over one grid-assembly object: one that takes its grid from its style
/// starts from copies of the style's, and the commit gives it its own.
class QorUiDocGaComponents : public QorUiDocGaCompCopy {
  DECLARE_DYNAMIC(QorUiDocGaComponents)
public:
  QorUiDocGaComponents();
  ~QorUiDocGaComponents() override;

  /// False (nothing taken) for no grid assembly, or one without components
  /// and a grid of its own or of its style.
  bool attach(KyDbObjectId object, HWND owner = nullptr);
  /// The same from the object opened by the caller.
  bool attach(const QorDbGridAssembly& assembly, HWND owner = nullptr);
  /// Writes the edited copy into the object as its own definition.
  Kymo::ErrorStatus commit();
  /// The same into the object opened for write by the caller.
  Kymo::ErrorStatus commit(QorDbGridAssembly& assembly) const;
  KyDbObjectId objectId() const { return mObject; }

private:
  KyDbObjectId mObject;
};

/// The curtain-wall unit documents, made from their run-time classes:
/// their infills never refer to a style.
class QorUiDocCwUnitStyleComponents : public QorUiDocGaStyleComponents {
  DECLARE_DYNCREATE(QorUiDocCwUnitStyleComponents)
public:
  bool offersStyleInfills() const override { return false; }
};

class QorUiDocCwUnitComponents : public QorUiDocGaComponents {
  DECLARE_DYNCREATE(QorUiDocCwUnitComponents)
public:
  bool offersStyleInfills() const override { return false; }
};
