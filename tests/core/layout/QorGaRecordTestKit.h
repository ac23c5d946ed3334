// QorGaRecordTestKit.h - what the grid assembly tests share: round trips of
// a record through each filer kind in both forms, its DXF image, and the
// area under an arc that outlines are checked against.
#pragma once
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "QorGeNgOverrides.h"
#include "QorImpObj.h"

/// The area under a circle of radius r about (c, 0) between x = a and x = b.
inline double qorGaAreaUnderCircle(double r, double c, double a, double b)
{
  const auto primitive = [&](double x) {
    const double u = x - c;
    return 0.5 * (u * std::sqrt(r * r - u * u) + r * r * std::asin(u / r));
  };
  return primitive(b) - primitive(a);
}

/// The override of the edge at `path` by the edge definition `edge`.
inline std::unique_ptr<QorGeNgEdgeOverride> qorGaEdgeOverride(QorGeNgPath path, std::uint16_t edge)
{
  auto record = std::make_unique<QorGeNgEdgeOverride>();
  record->setEdgePath(path);
  record->setEdgeId(edge);
  return record;
}

struct QorGaFilerCase {
  const char* name;
  KyDb::FilerType type;
};

inline const QorGaFilerCase kQorGaFilers[] = {{"Copy", KyDb::kCopyFiler},
                                              {"Undo", KyDb::kUndoFiler},
                                              {"DeepClone", KyDb::kDeepCloneFiler},
                                              {"Bag", KyDb::kBagFiler}};

/// Everything the object writes, as DXF groups of the filer kind.
inline std::vector<KyDbDxfItem> qorGaDxfImage(const QorImpObj& object,
                                              KyDb::FilerType type = KyDb::kCopyFiler)
{
  KyDbDxfMemoryFiler filer(type, nullptr);
  EXPECT_EQ(object.dxfOutFields(&filer), Kymo::eOk);
  return filer.items();
}

/// A new T read back from the object's native record, all bytes used.
template <class T> std::unique_ptr<T> qorGaQdfRoundTrip(const T& object, KyDb::FilerType type)
{
  KyDbQdfMemoryFiler filer(type, nullptr);
  EXPECT_EQ(object.qdfOutFields(&filer), Kymo::eOk);
  filer.rewind();
  auto read = std::make_unique<T>();
  EXPECT_EQ(read->qdfInFields(&filer), Kymo::eOk) << filer.errorMessage();
  EXPECT_EQ(filer.bytesRemaining(), 0u);
  return read;
}

/// A new T read back from the object's DXF groups, all groups used.
template <class T> std::unique_ptr<T> qorGaDxfRoundTrip(const T& object, KyDb::FilerType type)
{
  KyDbDxfMemoryFiler filer(type, nullptr, qorGaDxfImage(object, type));
  auto read = std::make_unique<T>();
  EXPECT_EQ(read->dxfInFields(&filer), Kymo::eOk) << filer.errorMessage();
  EXPECT_TRUE(filer.atEOF());
  return read;
}

/// The object's groups with the first group of `code` after the class's marker dropped.
inline std::vector<KyDbDxfItem> qorGaWithout(std::vector<KyDbDxfItem> items,
                                             const std::string& marker, int code)
{
  auto at = std::find_if(items.begin(), items.end(), [&](const KyDbDxfItem& i) {
    return i.code == 100 && i.asString() == marker;
  });
  at = std::find_if(at, items.end(), [&](const KyDbDxfItem& i) { return i.code == code; });
  EXPECT_NE(at, items.end());
  if (at != items.end())
    items.erase(at);
  return items;
}
