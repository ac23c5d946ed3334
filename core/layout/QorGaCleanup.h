// QorGaCleanup.h - how one end of a grid assembly's edge member is cut where
// it meets other edges at a node: square at a distance (butt), angled by
// where the member's two faces end (single mitre), or with two facets
// meeting at an apex (double mitre). Lengths run along the edge from the
// node; their signs follow the end the cleanup sits on.
#pragma once
#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <initializer_list>

#include "KyGeVector2d.h"
#include "QorGeGridSupport.h"

/// An edge of the layout in progress; cleanups only point at their neighbours.
class QorGaLayoutEdge;

/// A cleanup level's numbers, in filing order: lengths (groups 40, 41) and the apex.
/// The lengths of a cleanup, at most two, held in place: each filing of a
/// cleanup asks for them, and a drawing files millions of cleanups.
class QorGaCleanupLengths {
public:
  QorGaCleanupLengths() = default;
  QorGaCleanupLengths(std::initializer_list<double*> lengths) : mCount(lengths.size())
  {
    assert(lengths.size() <= kMost && "a cleanup kind with more lengths than room");
    std::copy(lengths.begin(), lengths.end(), mSlots.begin());
  }
  double* const* begin() const { return mSlots.data(); }
  double* const* end() const { return mSlots.data() + mCount; }
  std::size_t size() const { return mCount; }
  bool empty() const { return mCount == 0; }
  double* operator[](std::size_t i) const { return mSlots[i]; }

private:
  static constexpr std::size_t kMost = 2;
  std::array<double*, kMost> mSlots{};
  std::size_t mCount = 0;
};

struct QorGaCleanupNumbers {
  QorGaCleanupLengths lengths;
  KyGeVector2d* apex = nullptr;
};

/// Declares what each cleanup kind overrides; the shared bodies file its numbers.
#define QOR_GA_CLEANUP_KIND(CLASS)                                                                 \
  KYRX_DECLARE_MEMBERS(CLASS)                                                                      \
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;                                    \
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;                                     \
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;                              \
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;                                     \
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;                              \
  /** Every length and the apex by the X factor. */                                                \
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;                                   \
                                                                                                   \
protected:                                                                                         \
  QorGaCleanupNumbers numbers() override;                                                          \
                                                                                                   \
public:

class QorGaCleanup : public QorImpObj {
public:
  KYRX_DECLARE_MEMBERS(QorGaCleanup)

  std::int16_t firstVersion() const override { return kQorGridFirstVersion; }
  std::int16_t currentVersion() const override { return kQorGridVersion; }
  /// 3 unless the other is of the same class; the neighbour links stay.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  // Run-time links to the edges this end meets: neither copied nor filed.
  QorGaLayoutEdge* firstEdge() const { return mFirstEdge; }
  QorGaLayoutEdge* secondEdge() const { return mSecondEdge; }
  void setFirstEdge(QorGaLayoutEdge* edge) { mFirstEdge = edge; }
  void setSecondEdge(QorGaLayoutEdge* edge) { mSecondEdge = edge; }

  /// How far the member is cut back from the node: the largest length (and apex X).
  double cutBack() const;
  /// True when every length (and the apex X) is 0 within the point
  /// tolerance: the layout then drops the cleanup and makes no cut.
  bool cutsNothing() const;

protected:
  /// This level's numbers; none at the base.
  virtual QorGaCleanupNumbers numbers() { return {}; }
  QorGaCleanupNumbers numbers() const { return const_cast<QorGaCleanup*>(this)->numbers(); }

  // The shared bodies of the kinds' overrides.
  Kymo::ErrorStatus copyNumbersFrom(const KyRxObject* other);
  Kymo::ErrorStatus qdfInNumbers(KyDbQdfFiler* filer);
  Kymo::ErrorStatus qdfOutNumbers(KyDbQdfFiler* filer) const;
  Kymo::ErrorStatus dxfInNumbers(KyDbDxfFiler* filer);
  Kymo::ErrorStatus dxfOutNumbers(KyDbDxfFiler* filer) const;
  Kymo::ErrorStatus scaleNumbers(const QorScaleInfo& scale);

private:
  QorGaLayoutEdge* mFirstEdge = nullptr;
  QorGaLayoutEdge* mSecondEdge = nullptr;
};

class QorGaCleanupButt : public QorGaCleanup {
public:
  QOR_GA_CLEANUP_KIND(QorGaCleanupButt)
  double length() const { return mLength; }
  Kymo::ErrorStatus setLength(double value) { return qorSetGridValue(*this, mLength, value); }

private:
  double mLength = 0.0;
};

class QorGaCleanupMitreSingle : public QorGaCleanup {
public:
  QOR_GA_CLEANUP_KIND(QorGaCleanupMitreSingle)
  double firstLength() const { return mFirst; }
  Kymo::ErrorStatus setFirstLength(double value) { return qorSetGridValue(*this, mFirst, value); }
  double secondLength() const { return mSecond; }
  Kymo::ErrorStatus setSecondLength(double value) { return qorSetGridValue(*this, mSecond, value); }

private:
  double mFirst = 0.0;
  double mSecond = 0.0;
};

class QorGaCleanupMitreDouble : public QorGaCleanup {
public:
  QOR_GA_CLEANUP_KIND(QorGaCleanupMitreDouble)
  double firstLength() const { return mFirst; }
  Kymo::ErrorStatus setFirstLength(double value) { return qorSetGridValue(*this, mFirst, value); }
  double secondLength() const { return mSecond; }
  Kymo::ErrorStatus setSecondLength(double value) { return qorSetGridValue(*this, mSecond, value); }
  /// Where the facets meet: X along the edge from the node, Y across it.
  KyGeVector2d apex() const { return mApex; }
  /// Equal within the host's tolerance changes nothing.
  Kymo::ErrorStatus setApex(const KyGeVector2d& apex)
  {
    return qorSetGridValue(*this, mApex, apex);
  }

private:
  double mFirst = 0.0;
  double mSecond = 0.0;
  KyGeVector2d mApex{0.0, 0.0};
};
