// QorVariantPackingTest.cpp - packed groups, variant arithmetic, comparison,
// conversion, object arrays and text arrays.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "KyAxDbObject.h"
#include "QorVariantPacking.h"

namespace {

// The elements of a packed group, as types and reals (integers widened).
std::vector<std::pair<VARTYPE, double>> elementsOf(const VARIANT& group)
{
  std::vector<std::pair<VARTYPE, double>> out;
  EXPECT_EQ(group.vt, VT_ARRAY | VT_VARIANT);
  std::int32_t lower = -1, upper = -1;
  EXPECT_EQ(SafeArrayGetLBound(group.parray, 1, &lower), S_OK);
  EXPECT_EQ(lower, 0);
  SafeArrayGetUBound(group.parray, 1, &upper);
  for (std::int32_t i = 0; i <= upper; ++i) {
    CComVariant element;
    SafeArrayGetElement(group.parray, &i, &element);
    out.emplace_back(element.vt, element.vt == VT_R8     ? element.dblVal
                                 : element.vt == VT_BOOL ? element.boolVal
                                                         : element.lVal);
  }
  return out;
}

CComVariant groupOf(std::vector<CComVariant> elements)
{
  CComVariant group;
  group.vt = VT_ARRAY | VT_VARIANT;
  group.parray = SafeArrayCreateVector(VT_VARIANT, 0, static_cast<std::uint32_t>(elements.size()));
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(elements.size()); ++i)
    SafeArrayPutElement(group.parray, &i, &elements[i]);
  return group;
}

TEST(QorVariantPacking, IntegerAndPointRoundTrip)
{
  CComVariant packed(std::u16string_view(u"held before")); // cleared, not leaked
  ASSERT_EQ(qorPackVariant(packed, 7, KyGePoint3d(1, 2, 3)), Kymo::eOk);
  using E = std::vector<std::pair<VARTYPE, double>>;
  EXPECT_EQ(elementsOf(packed), (E{{VT_I4, 7}, {VT_R8, 1}, {VT_R8, 2}, {VT_R8, 3}}));
  std::int32_t i = 0;
  KyGePoint3d p;
  EXPECT_EQ(qorUnpackVariant(packed, i, p), Kymo::eOk);
  EXPECT_EQ(i, 7);
  EXPECT_EQ(p, KyGePoint3d(1, 2, 3));
  KyGeVector3d v;
  EXPECT_EQ(qorUnpackVariant(packed, i, v), Kymo::eOk); // points and vectors pack alike
  EXPECT_EQ(v, KyGeVector3d(1, 2, 3));
  // The second element is a real, not an integer; the first stays read.
  std::int32_t first = 0, second = -5;
  EXPECT_EQ(qorUnpackVariant(packed, first, second), Kymo::eInvalidInput);
  EXPECT_EQ(first, 7);
  EXPECT_EQ(second, -5);
}

TEST(QorVariantPacking, LayoutsAndLengths)
{
  CComVariant packed;
  ASSERT_EQ(qorPackVariant(packed, 1, 2, true), Kymo::eOk);
  std::int32_t a = 0, b = 0;
  bool flag = false;
  EXPECT_EQ(qorUnpackVariant(packed, a, b, flag), Kymo::eOk);
  EXPECT_TRUE(flag);
  EXPECT_EQ(b, 2);

  ASSERT_EQ(
      qorPackVariant(packed, 2.5, KyGePoint3d(1, 0, 0), KyGePoint3d(0, 1, 0), KyGePoint3d(0, 0, 1)),
      Kymo::eOk);
  EXPECT_EQ(elementsOf(packed).size(), 10u);
  double r = 0;
  KyGePoint3d p1, p2, p3;
  EXPECT_EQ(qorUnpackVariant(packed, r, p1, p2, p3), Kymo::eOk);
  EXPECT_EQ(p3, KyGePoint3d(0, 0, 1));

  // Longer groups read their head; shorter ones are refused.
  const CComVariant five = groupOf(
      {CComVariant(4), CComVariant(1.0), CComVariant(2.0), CComVariant(3.0), CComVariant(9)});
  std::int32_t i = 0;
  KyGePoint3d p;
  EXPECT_EQ(qorUnpackVariant(five, i, p), Kymo::eOk);
  const CComVariant three = groupOf({CComVariant(4), CComVariant(1.0), CComVariant(2.0)});
  EXPECT_EQ(qorUnpackVariant(three, i, p), Kymo::eInvalidInput);
  // A Boolean element counts as true whenever it is not 0.
  CComVariant odd(true);
  odd.boolVal = 1;
  EXPECT_EQ(qorUnpackVariant(groupOf({CComVariant(1), CComVariant(2), odd}), a, b, flag),
            Kymo::eOk);
  EXPECT_TRUE(flag);
  for (const CComVariant& notGroup : {CComVariant(), CComVariant(3), groupOf({})}) {
    EXPECT_EQ(qorUnpackVariant(notGroup, i, p), Kymo::eInvalidInput);
  }
}

// Every layout packs its items in order, with their types, and reads back
// what it packed; distinct values per item catch a swapped or dropped item.
TEST(QorVariantPacking, EveryLayoutRoundTrips)
{
  using E = std::vector<std::pair<VARTYPE, double>>;
  using G = KyGePoint3d;
  using V = KyGeVector3d;
  const G p1(1, 2, 3), p2(4, 5, 6);
  const V v(7, 8, 9);
  const std::pair<VARTYPE, double> x1{VT_R8, 1}, y2{VT_R8, 2}, z3{VT_R8, 3}, x4{VT_R8, 4},
      y5{VT_R8, 5}, z6{VT_R8, 6}, x7{VT_R8, 7}, y8{VT_R8, 8}, z9{VT_R8, 9};
  struct Case {
    const char* name;
    std::function<Kymo::ErrorStatus(VARIANT&)> pack;
    E want;
    // Unpacks the group and says whether every item came back.
    std::function<bool(const VARIANT&)> readsBack;
  };
  const Case cases[] = {
      {"integerReal", [](VARIANT& o) { return qorPackVariant(o, 11, 0.5); },
       E{{VT_I4, 11}, {VT_R8, 0.5}},
       [](const VARIANT& in) {
         std::int32_t i = 0;
         double r = 0;
         return qorUnpackVariant(in, i, r) == Kymo::eOk && i == 11 && r == 0.5;
       }},
      {"twoIntegers", [](VARIANT& o) { return qorPackVariant(o, 11, 12); },
       E{{VT_I4, 11}, {VT_I4, 12}},
       [](const VARIANT& in) {
         std::int32_t a = 0, b = 0;
         return qorUnpackVariant(in, a, b) == Kymo::eOk && a == 11 && b == 12;
       }},
      {"threeIntegers", [](VARIANT& o) { return qorPackVariant(o, 11, 12, 13); },
       E{{VT_I4, 11}, {VT_I4, 12}, {VT_I4, 13}},
       [](const VARIANT& in) {
         std::int32_t a = 0, b = 0, c = 0;
         return qorUnpackVariant(in, a, b, c) == Kymo::eOk && a == 11 && b == 12 && c == 13;
       }},
      {"fourIntegers", [](VARIANT& o) { return qorPackVariant(o, 11, 12, 13, 14); },
       E{{VT_I4, 11}, {VT_I4, 12}, {VT_I4, 13}, {VT_I4, 14}},
       [](const VARIANT& in) {
         std::int32_t a = 0, b = 0, c = 0, d = 0;
         return qorUnpackVariant(in, a, b, c, d) == Kymo::eOk && a == 11 && b == 12 && c == 13 &&
                d == 14;
       }},
      {"twoIntegersReal", [](VARIANT& o) { return qorPackVariant(o, 11, 12, 0.5); },
       E{{VT_I4, 11}, {VT_I4, 12}, {VT_R8, 0.5}},
       [](const VARIANT& in) {
         std::int32_t a = 0, b = 0;
         double r = 0;
         return qorUnpackVariant(in, a, b, r) == Kymo::eOk && a == 11 && b == 12 && r == 0.5;
       }},
      {"integerVector", [&](VARIANT& o) { return qorPackVariant(o, 11, v); },
       E{{VT_I4, 11}, x7, y8, z9},
       [&](const VARIANT& in) {
         std::int32_t i = 0;
         V got;
         return qorUnpackVariant(in, i, got) == Kymo::eOk && i == 11 && got == v;
       }},
      {"integerTwoPoints", [&](VARIANT& o) { return qorPackVariant(o, 11, p1, p2); },
       E{{VT_I4, 11}, x1, y2, z3, x4, y5, z6},
       [&](const VARIANT& in) {
         std::int32_t i = 0;
         G a, b;
         return qorUnpackVariant(in, i, a, b) == Kymo::eOk && i == 11 && a == p1 && b == p2;
       }},
      {"integerPointVector", [&](VARIANT& o) { return qorPackVariant(o, 11, p1, v); },
       E{{VT_I4, 11}, x1, y2, z3, x7, y8, z9},
       [&](const VARIANT& in) {
         std::int32_t i = 0;
         G a;
         V b;
         return qorUnpackVariant(in, i, a, b) == Kymo::eOk && i == 11 && a == p1 && b == v;
       }},
      {"integerRealPoint", [&](VARIANT& o) { return qorPackVariant(o, 11, 0.5, p1); },
       E{{VT_I4, 11}, {VT_R8, 0.5}, x1, y2, z3},
       [&](const VARIANT& in) {
         std::int32_t i = 0;
         double r = 0;
         G a;
         return qorUnpackVariant(in, i, r, a) == Kymo::eOk && i == 11 && r == 0.5 && a == p1;
       }},
      {"integerRealTwoPoints", [&](VARIANT& o) { return qorPackVariant(o, 11, 0.5, p1, p2); },
       E{{VT_I4, 11}, {VT_R8, 0.5}, x1, y2, z3, x4, y5, z6},
       [&](const VARIANT& in) {
         std::int32_t i = 0;
         double r = 0;
         G a, b;
         return qorUnpackVariant(in, i, r, a, b) == Kymo::eOk && i == 11 && r == 0.5 && a == p1 &&
                b == p2;
       }},
      {"realPoint", [&](VARIANT& o) { return qorPackVariant(o, 0.5, p1); },
       E{{VT_R8, 0.5}, x1, y2, z3},
       [&](const VARIANT& in) {
         double r = 0;
         G a;
         return qorUnpackVariant(in, r, a) == Kymo::eOk && r == 0.5 && a == p1;
       }},
      {"realVector", [&](VARIANT& o) { return qorPackVariant(o, 0.5, v); },
       E{{VT_R8, 0.5}, x7, y8, z9},
       [&](const VARIANT& in) {
         double r = 0;
         V b;
         return qorUnpackVariant(in, r, b) == Kymo::eOk && r == 0.5 && b == v;
       }},
      {"realTwoPoints", [&](VARIANT& o) { return qorPackVariant(o, 0.5, p1, p2); },
       E{{VT_R8, 0.5}, x1, y2, z3, x4, y5, z6},
       [&](const VARIANT& in) {
         double r = 0;
         G a, b;
         return qorUnpackVariant(in, r, a, b) == Kymo::eOk && r == 0.5 && a == p1 && b == p2;
       }},
      {"point", [&](VARIANT& o) { return qorPackVariant(o, p1); }, E{x1, y2, z3},
       [&](const VARIANT& in) {
         G a;
         return qorUnpackVariant(in, a) == Kymo::eOk && a == p1;
       }},
      {"vector", [&](VARIANT& o) { return qorPackVariant(o, v); }, E{x7, y8, z9},
       [&](const VARIANT& in) {
         V b;
         return qorUnpackVariant(in, b) == Kymo::eOk && b == v;
       }},
      {"twoPoints", [&](VARIANT& o) { return qorPackVariant(o, p1, p2); },
       E{x1, y2, z3, x4, y5, z6},
       [&](const VARIANT& in) {
         G a, b;
         return qorUnpackVariant(in, a, b) == Kymo::eOk && a == p1 && b == p2;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CComVariant packed(std::u16string_view(u"held before"));
    ASSERT_EQ(c.pack(packed), Kymo::eOk);
    EXPECT_EQ(elementsOf(packed), c.want);
    EXPECT_TRUE(c.readsBack(packed));
    // One element short of the layout is refused.
    E shorter = c.want;
    shorter.pop_back();
    std::vector<CComVariant> elements;
    for (const auto& [type, value] : shorter)
      elements.push_back(type == VT_I4 ? CComVariant(static_cast<std::int32_t>(value))
                                       : CComVariant(value));
    EXPECT_FALSE(c.readsBack(groupOf(elements)));
  }
}

TEST(QorVariantPacking, NestedGroupsPassOwnership)
{
  CComVariant inner;
  ASSERT_EQ(qorPackVariant(inner, KyGePoint3d(4, 5, 6)), Kymo::eOk);
  CComVariant outer;
  ASSERT_EQ(qorPackVariant(outer, 3, inner), Kymo::eOk);
  EXPECT_EQ(inner.vt, VT_EMPTY); // handed over
  std::int32_t i = 0;
  CComVariant readBack(5);
  ASSERT_EQ(qorUnpackVariant(outer, i, readBack), Kymo::eOk);
  KyGePoint3d p;
  ASSERT_EQ(qorUnpackVariant(readBack, p), Kymo::eOk);
  EXPECT_EQ(p, KyGePoint3d(4, 5, 6));
  // The nested element must itself be a group.
  EXPECT_EQ(qorUnpackVariant(groupOf({CComVariant(1), CComVariant(2)}), i, readBack),
            Kymo::eInvalidInput);
  // A group packed into itself nests its former contents.
  ASSERT_EQ(qorPackVariant(outer, 8, outer), Kymo::eOk);
  ASSERT_EQ(qorUnpackVariant(outer, i, readBack), Kymo::eOk);
  EXPECT_EQ(i, 8);
  CComVariant innermost;
  ASSERT_EQ(qorUnpackVariant(readBack, i, innermost), Kymo::eOk);
  EXPECT_EQ(i, 3);
  ASSERT_EQ(qorUnpackVariant(innermost, p), Kymo::eOk);
  EXPECT_EQ(p, KyGePoint3d(4, 5, 6));
}

TEST(QorVariantPacking, Arithmetic)
{
  const std::int32_t big = std::numeric_limits<std::int32_t>::max();
  CComVariant sum = qorVariantAdd(CComVariant(big), CComVariant(1));
  EXPECT_EQ(sum.vt, VT_I4);
  EXPECT_EQ(sum.lVal, std::numeric_limits<std::int32_t>::min()); // wraps, defined
  sum = qorVariantAdd(CComVariant(2), CComVariant(0.5));
  EXPECT_EQ(sum.vt, VT_R8);
  EXPECT_EQ(sum.dblVal, 2.5);
  EXPECT_EQ(qorVariantAdd(CComVariant(2), CComVariant(true)).vt, VT_EMPTY);
  CComVariant product = qorVariantMultiply(CComVariant(big), CComVariant(2));
  EXPECT_EQ(product.vt, VT_I4);
  EXPECT_EQ(product.lVal, -2);
  product = qorVariantMultiply(CComVariant(1.5), CComVariant(4));
  EXPECT_EQ(product.vt, VT_R8);
  EXPECT_EQ(product.dblVal, 6.0);
  EXPECT_EQ(qorVariantMultiply(CComVariant(std::u16string_view(u"2")), CComVariant(4)).vt,
            VT_EMPTY);
}

TEST(QorVariantPacking, CompareOrdersByKindThenValue)
{
  const CComVariant empty{}, one(1), two(2), real1(1.0), real105(1.05),
      text5(std::u16string_view(u"5")), textA(std::u16string_view(u"a")),
      textB(std::u16string_view(u"B")), yes(true), no(false);
  CComVariant shortTwo;
  shortTwo.vt = VT_I2;
  shortTwo.iVal = 2;
  struct Case {
    const char* name;
    const VARIANT& a;
    const VARIANT& b;
    double tolerance;
    int want;
  };
  const Case cases[] = {
      {"emptyFirst", empty, one, 0, -1},
      {"emptyAfterNothing", one, empty, 0, 1},
      {"emptyEmpty", empty, empty, 0, 0},
      {"integers", one, two, 0, -1},
      {"shortAndLong", shortTwo, two, 0, 0},
      {"withinTolerance", real1, real105, 0.1, 0},
      {"beyondTolerance", real1, real105, 0.01, -1},
      {"negativeTolerance", real105, real1, -0.1, 0},
      {"numberAfterText", CComVariant(5), text5, 0, 1},
      {"textBeforeNumber", text5, CComVariant(5), 0, -1},
      {"textsByteWise", textA, textB, 0, 1}, // 'a' (0x61) after 'B' (0x42)
      {"sameText", textA, textA, 0, 0},
      {"trueAfterFalse", yes, no, 0, 1},
      {"falseBeforeTrue", no, yes, 0, -1},
      {"boolBeforeNumber", yes, one, 0, -1},
      {"numberAfterBool", one, yes, 0, 1},
      {"boolBeforeText", no, textA, 0, -1},
      {"textAfterBool", textA, no, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(qorVariantCompare(c.a, c.b, c.tolerance), c.want);
  }
}

TEST(QorVariantPacking, ChangeTypeReadsTheLeadingNumber)
{
  struct Case {
    const char* name;
    const char16_t* text;
    VARTYPE type;
    double want;
  };
  const Case cases[] = {
      {"integerPrefix", u"12abc", VT_I4, 12},
      {"blanksAndSign", u"  -7x", VT_I2, -7},
      {"noDigits", u"abc", VT_I4, 0},
      {"empty", u"", VT_I4, 0},
      {"saturates", u"99999999999", VT_I4, std::numeric_limits<std::int32_t>::max()},
      {"realPrefix", u"2.5e1mm", VT_R8, 25},
      {"realWithoutExponentDigits", u"1.5e", VT_R8, 1.5},
      {"byte", u"200 units", VT_UI1, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CComVariant value{std::u16string_view(c.text)};
    ASSERT_EQ(qorVariantChangeType(value, c.type), S_OK);
    EXPECT_EQ(value.vt, c.type);
    CComVariant real(value);
    ASSERT_EQ(real.ChangeType(VT_R8), S_OK);
    EXPECT_EQ(real.dblVal, c.want);
  }
  CComVariant number(12);
  EXPECT_EQ(qorVariantChangeType(number, VT_BSTR), S_OK);
  EXPECT_EQ(kyBstrView(number.bstrVal), u"12");
  // A text too large for the target fails the conversion; the value stays usable.
  CComVariant tooBig(std::u16string_view(u"300"));
  EXPECT_EQ(qorVariantChangeType(tooBig, VT_UI1), DISP_E_OVERFLOW);
  CComVariant object(static_cast<IUnknown*>(nullptr));
  EXPECT_EQ(qorVariantChangeType(object, VT_I4), DISP_E_TYPEMISMATCH);
}

TEST(QorVariantPacking, TypeNames)
{
  struct Case {
    VARTYPE type;
    const char* want;
  };
  for (const Case& c :
       {Case{0, "VT_EMPTY"}, Case{3, "VT_I4"}, Case{14, "VT_DECIMAL"}, Case{15, "VT_UNDEFINED"},
        Case{25, "VT_RESULT"}, Case{31, "VT_LPWSTR"}, Case{32, "VT_UNDEFINED"},
        Case{64, "VT_FILETIME"}, Case{72, "VT_CLSID"}, Case{73, "VT_UNDEFINED"},
        Case{4095, "VT_ILLEGALMASKED OR VT_TYPEMASK"}, Case{4096, "VT_VECTOR"},
        Case{8192, "VT_ARRAY"}, Case{0x200C, "VT_UNDEFINED"}, Case{16384, "VT_BYREF"},
        Case{32768, "VT_RESERVED"}, Case{65535, "VT_ILLEGAL"}}) {
    EXPECT_EQ(qorVarTypeName(c.type), c.want) << c.type;
  }
}

// An automation wrapper of a database object.
class Wrapper : public IKyaDbObject {
public:
  using Interfaces = KyInterfaces<IKyaDbObject>;
  explicit Wrapper(KyDbObjectId id) : mId(id) {}
  HRESULT get_ObjectID(KyDbObjectId* id) override
  {
    *id = mId;
    return S_OK;
  }

private:
  KyDbObjectId mId;
};

TEST(QorVariantPacking, ObjectArraysGiveIds)
{
  const KyDbObjectId a(1, KyDbHandle(0x2A)), b(1, KyDbHandle(0x2B));
  auto wa = CComObject<Wrapper>::create(a), wb = CComObject<Wrapper>::create(b);
  const CComVariant selection =
      groupOf({CComVariant(static_cast<IUnknown*>(wa.p)), CComVariant(), CComVariant(7),
               CComVariant(static_cast<IUnknown*>(wb.p))});
  KyDbObjectIdArray ids;
  // The empty element fails, the number gives no object (E_POINTER): both skipped.
  EXPECT_EQ(qorObjectIdsFromVariant(selection, ids), E_POINTER);
  EXPECT_EQ(ids, (KyDbObjectIdArray{a, b}));
  CComPtr<IUnknown> object;
  EXPECT_EQ(qorArrayElementObject(selection, 4, &object), E_INVALIDARG);
  object.Release();
  EXPECT_EQ(qorArrayElementObject(selection, -1, &object), E_INVALIDARG);
  object.Release();
  EXPECT_EQ(qorArrayElementObject(selection, 1, &object), E_FAIL);
  EXPECT_EQ(qorArrayElementObject(selection, 0, nullptr), E_POINTER);

  CComVariant objects;
  objects.vt = VT_ARRAY | VT_UNKNOWN;
  objects.parray = SafeArrayCreateVector(VT_UNKNOWN, 0, 2);
  const std::int32_t first = 0;
  SafeArrayPutElement(objects.parray, &first, static_cast<IUnknown*>(wb.p));
  EXPECT_EQ(qorObjectIdsFromVariant(objects, ids), E_FAIL); // the second slot is null
  EXPECT_EQ(ids, KyDbObjectIdArray{b});
  KyDbObjectId id = a;
  EXPECT_EQ(qorObjectIdOf(nullptr, id), E_POINTER);
  EXPECT_TRUE(id.isNull());

  // A one-element selection without an object is no selection.
  CComVariant copy(3);
  EXPECT_EQ(qorSelectionArray(groupOf({CComVariant()}), copy), S_OK);
  EXPECT_EQ(copy.vt, VT_EMPTY);
  EXPECT_EQ(qorSelectionArray(CComVariant(5), copy), S_OK);
  EXPECT_EQ(copy.vt, VT_EMPTY);
  EXPECT_EQ(qorSelectionArray(selection, copy), S_OK);
  EXPECT_EQ(copy.vt, VT_ARRAY | VT_VARIANT);
  EXPECT_NE(copy.parray, selection.parray);
}

TEST(QorVariantPacking, TextArrays)
{
  CComVariant packed(1);
  ASSERT_EQ(qorTextsToVariant({"Wall", "",
                               "Stra\xC3\x9F"
                               "e"},
                              packed),
            S_OK);
  EXPECT_EQ(packed.vt, VT_ARRAY | VT_BSTR);
  std::vector<std::string> texts = {"kept"};
  EXPECT_EQ(qorVariantToTexts(packed, texts), S_OK);
  EXPECT_EQ(texts, (std::vector<std::string>{"kept", "Wall", "",
                                             "Stra\xC3\x9F"
                                             "e"}));
  EXPECT_EQ(qorTextsToVariant({"ok", "\xC3"}, packed), E_FAIL);
  EXPECT_EQ(packed.vt, VT_EMPTY);
  EXPECT_EQ(qorVariantToTexts(CComVariant(3), texts), E_INVALIDARG);
  CComVariant text;
  EXPECT_EQ(qorTextToVariant("Door", text), S_OK);
  EXPECT_EQ(kyBstrView(text.bstrVal), u"Door");
  EXPECT_EQ(qorTextToVariant(static_cast<const char*>(nullptr), text), E_POINTER);
  EXPECT_EQ(qorTextToBstr("x", nullptr), E_POINTER);
}

} // namespace
