// QorGeIndexSpecifier.h - which cells or edges of one grid an assignment
// takes: the base that takes none, a list of indices, and the first, last
// and middle items of the run.
#pragma once
#include <cstdint>
#include <vector>

#include "QorGeGridSupport.h"

class QorIndexSpecifier : public QorImpObj {
public:
  KYRX_DECLARE_MEMBERS(QorIndexSpecifier)

  std::int16_t firstVersion() const override { return kQorGridFirstVersion; }
  std::int16_t currentVersion() const override { return kQorGridVersion; }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  /// Whether the item with this index, in the run from first to last, is chosen.
  virtual bool isSelected(int index, int first, int last) const;
};

/// Indices in any order, duplicates allowed; each must fit in an Int16.
class QorIndexSpecifierExplicit : public QorIndexSpecifier {
public:
  KYRX_DECLARE_MEMBERS(QorIndexSpecifierExplicit)

  /// Takes the other's list when it is of this kind; 0 in every case.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  /// Whether the index is listed; the run does not matter.
  bool isSelected(int index, int first, int last) const override;

  /// Edited in place, without write assertion.
  std::vector<std::int32_t>& indices() { return mIndices; }
  const std::vector<std::int32_t>& indices() const { return mIndices; }

private:
  std::vector<std::int32_t> mIndices;
};

class QorIndexSpecifierLocation : public QorIndexSpecifier {
public:
  KYRX_DECLARE_MEMBERS(QorIndexSpecifierLocation)

  static constexpr std::uint16_t kFirst = 1, kLast = 2, kMiddle = 4;

  /// Takes the other's flags when it is of this kind; 0 in every case.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  /// The first, the last, and the middle item (two of an even run) as flagged.
  bool isSelected(int index, int first, int last) const override;

  bool selectsFirst() const { return mFlags & kFirst; }
  Kymo::ErrorStatus setSelectsFirst(bool on) { return qorSetGridFlag(*this, mFlags, kFirst, on); }
  bool selectsLast() const { return mFlags & kLast; }
  Kymo::ErrorStatus setSelectsLast(bool on) { return qorSetGridFlag(*this, mFlags, kLast, on); }
  bool selectsMiddle() const { return mFlags & kMiddle; }
  Kymo::ErrorStatus setSelectsMiddle(bool on) { return qorSetGridFlag(*this, mFlags, kMiddle, on); }
  std::uint16_t flags() const { return mFlags; }

private:
  std::uint16_t mFlags = 0;
};
