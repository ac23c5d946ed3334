// QorVariantPacking.h - small groups of numbers, points and Booleans packed
// into a VARIANT array for automation interfaces, with the variant helpers
// that go with them: arithmetic, comparison, conversion, object arrays, texts.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "KyComObject.h"
#include "KyDbObjectId.h"
#include "KyErrorStatus.h"
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"

/// A packed group is VT_ARRAY|VT_VARIANT over a one-dimensional array with
/// lower bound 0: an integer is one VT_I4, a real one VT_R8, a Boolean one
/// VT_BOOL, a point or vector three VT_R8, a nested group one packed VARIANT.
/// Packers clear the output first and leave it empty on failure; every
/// failure is eInvalidInput. Unpackers need at least the elements of their
/// layout (more are ignored) with exactly these types; items read before a
/// mismatching element stay written.
Kymo::ErrorStatus qorPackVariant(VARIANT& out, std::int32_t i, double r);
Kymo::ErrorStatus qorPackVariant(VARIANT& out, std::int32_t i1, std::int32_t i2);
Kymo::ErrorStatus qorPackVariant(VARIANT& out, std::int32_t i1, std::int32_t i2, std::int32_t i3);
Kymo::ErrorStatus qorPackVariant(VARIANT& out, std::int32_t i1, std::int32_t i2, std::int32_t i3,
                                 std::int32_t i4);
Kymo::ErrorStatus qorPackVariant(VARIANT& out, std::int32_t i1, std::int32_t i2, double r);
Kymo::ErrorStatus qorPackVariant(VARIANT& out, std::int32_t i1, std::int32_t i2, bool b);
Kymo::ErrorStatus qorPackVariant(VARIANT& out, std::int32_t i, const KyGePoint3d& p);
Kymo::ErrorStatus qorPackVariant(VARIANT& out, std::int32_t i, const KyGeVector3d& v);
Kymo::ErrorStatus qorPackVariant(VARIANT& out, std::int32_t i, const KyGePoint3d& p1,
                                 const KyGePoint3d& p2);
Kymo::ErrorStatus qorPackVariant(VARIANT& out, std::int32_t i, const KyGePoint3d& p,
                                 const KyGeVector3d& v);
Kymo::ErrorStatus qorPackVariant(VARIANT& out, std::int32_t i, double r, const KyGePoint3d& p);
Kymo::ErrorStatus qorPackVariant(VARIANT& out, std::int32_t i, double r, const KyGePoint3d& p1,
                                 const KyGePoint3d& p2);
/// The nested group passes to the packer: it is cleared on every path.
Kymo::ErrorStatus qorPackVariant(VARIANT& out, std::int32_t i, VARIANT& nested);
Kymo::ErrorStatus qorPackVariant(VARIANT& out, double r, const KyGePoint3d& p);
Kymo::ErrorStatus qorPackVariant(VARIANT& out, double r, const KyGeVector3d& v);
Kymo::ErrorStatus qorPackVariant(VARIANT& out, double r, const KyGePoint3d& p1,
                                 const KyGePoint3d& p2);
Kymo::ErrorStatus qorPackVariant(VARIANT& out, double r, const KyGePoint3d& p1,
                                 const KyGePoint3d& p2, const KyGePoint3d& p3);
Kymo::ErrorStatus qorPackVariant(VARIANT& out, const KyGePoint3d& p);
Kymo::ErrorStatus qorPackVariant(VARIANT& out, const KyGeVector3d& v);
Kymo::ErrorStatus qorPackVariant(VARIANT& out, const KyGePoint3d& p1, const KyGePoint3d& p2);

Kymo::ErrorStatus qorUnpackVariant(const VARIANT& in, std::int32_t& i, double& r);
Kymo::ErrorStatus qorUnpackVariant(const VARIANT& in, std::int32_t& i1, std::int32_t& i2);
Kymo::ErrorStatus qorUnpackVariant(const VARIANT& in, std::int32_t& i1, std::int32_t& i2,
                                   std::int32_t& i3);
Kymo::ErrorStatus qorUnpackVariant(const VARIANT& in, std::int32_t& i1, std::int32_t& i2,
                                   std::int32_t& i3, std::int32_t& i4);
Kymo::ErrorStatus qorUnpackVariant(const VARIANT& in, std::int32_t& i1, std::int32_t& i2,
                                   double& r);
Kymo::ErrorStatus qorUnpackVariant(const VARIANT& in, std::int32_t& i1, std::int32_t& i2, bool& b);
Kymo::ErrorStatus qorUnpackVariant(const VARIANT& in, std::int32_t& i, KyGePoint3d& p);
Kymo::ErrorStatus qorUnpackVariant(const VARIANT& in, std::int32_t& i, KyGeVector3d& v);
Kymo::ErrorStatus qorUnpackVariant(const VARIANT& in, std::int32_t& i, KyGePoint3d& p1,
                                   KyGePoint3d& p2);
Kymo::ErrorStatus qorUnpackVariant(const VARIANT& in, std::int32_t& i, KyGePoint3d& p,
                                   KyGeVector3d& v);
Kymo::ErrorStatus qorUnpackVariant(const VARIANT& in, std::int32_t& i, double& r, KyGePoint3d& p);
Kymo::ErrorStatus qorUnpackVariant(const VARIANT& in, std::int32_t& i, double& r, KyGePoint3d& p1,
                                   KyGePoint3d& p2);
/// The nested group is copied out (cleared first).
Kymo::ErrorStatus qorUnpackVariant(const VARIANT& in, std::int32_t& i, VARIANT& nested);
Kymo::ErrorStatus qorUnpackVariant(const VARIANT& in, double& r, KyGePoint3d& p);
Kymo::ErrorStatus qorUnpackVariant(const VARIANT& in, double& r, KyGeVector3d& v);
Kymo::ErrorStatus qorUnpackVariant(const VARIANT& in, double& r, KyGePoint3d& p1, KyGePoint3d& p2);
Kymo::ErrorStatus qorUnpackVariant(const VARIANT& in, double& r, KyGePoint3d& p1, KyGePoint3d& p2,
                                   KyGePoint3d& p3);
Kymo::ErrorStatus qorUnpackVariant(const VARIANT& in, KyGePoint3d& p);
Kymo::ErrorStatus qorUnpackVariant(const VARIANT& in, KyGeVector3d& v);
Kymo::ErrorStatus qorUnpackVariant(const VARIANT& in, KyGePoint3d& p1, KyGePoint3d& p2);

/// Integer + integer is VT_I4 wrapping around at 32 bits; other mixes of
/// VT_I4 and VT_R8 give the VT_R8 sum; anything else VT_EMPTY.
CComVariant qorVariantAdd(const VARIANT& a, const VARIANT& b);
/// As `qorVariantAdd`, for the product.
CComVariant qorVariantMultiply(const VARIANT& a, const VARIANT& b);
/// Negative, 0 or positive. Empty sorts before numbers, texts and Booleans;
/// numbers compare by value (reals within `tolerance`); numbers sort after
/// texts, texts (byte-wise, case counts) after Booleans; false before true.
/// Any other pair is 0.
int qorVariantCompare(const VARIANT& a, const VARIANT& b, double tolerance);
/// Converts in place. Texts turned into numbers are read from their start
/// ("12abc" gives 12, "abc" 0). On a thrown error the value is left empty.
HRESULT qorVariantChangeType(VARIANT& value, VARTYPE type);
/// "VT_I4", "VT_ARRAY", ...; "VT_UNDEFINED" for any other value.
std::string qorVarTypeName(VARTYPE type);

/// An array of automation objects: VT_ARRAY|VT_VARIANT or VT_ARRAY|VT_UNKNOWN.
/// The object at `index` (counted from the lower bound's position 0) with a
/// reference added; E_INVALIDARG for no one-dimensional array or an index out of range.
HRESULT qorArrayElementObject(const VARIANT& array, std::int32_t index, IUnknown** object);
/// The id of the database object behind the object at `index`.
HRESULT qorArrayElementObjectId(const VARIANT& array, std::int32_t index, KyDbObjectId& id);
/// E_NOINTERFACE when the object wraps no database object.
HRESULT qorObjectIdOf(IUnknown* object, KyDbObjectId& id);
/// A copy of an object array; cleared for anything else and for a
/// one-element array whose element holds no object. Always S_OK.
HRESULT qorSelectionArray(const VARIANT& value, CComVariant& array);
/// The ids behind every element; elements without one are skipped and the
/// last failure is the result.
HRESULT qorObjectIdsFromArray(const VARIANT& array, KyDbObjectIdArray& ids);
HRESULT qorObjectIdsFromVariant(const VARIANT& value, KyDbObjectIdArray& ids);

HRESULT qorTextToBstr(const std::string& text, BSTR* out);
HRESULT qorTextToVariant(const std::string& text, VARIANT& out);
HRESULT qorTextToVariant(const char* text, VARIANT& out);
/// VT_ARRAY|VT_BSTR, lower bound 0, one element a text; cleared on failure.
HRESULT qorTextsToVariant(const std::vector<std::string>& texts, VARIANT& out);
/// Appends every non-null text of a one-dimensional VT_ARRAY|VT_BSTR.
HRESULT qorVariantToTexts(const VARIANT& value, std::vector<std::string>& texts);
