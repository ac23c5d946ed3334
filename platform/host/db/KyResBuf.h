// KyResBuf.h - the host's result-buffer chains (group-coded values handed
// between the host and applications), entity names, and their RAII owner.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "KyDbDxfFiler.h"

/// Result types of values that are not group codes.
enum KyResultType : short {
  RTNONE = 5000,
  RTREAL = 5001,
  RTPOINT = 5002,
  RTSHORT = 5003,
  RTSTR = 5005,
  RTENAME = 5006,
  RTPICKS = 5007,
  RT3DPOINT = 5009,
  RTLONG = 5010,
  RTLB = 5016, // a list begins
  RTLE = 5017, // a list ends
  RTNIL = 5019,
  RTT = 5021,
  RTDXF0 = 5020, // group 0 (an entity type) in a chain, where 0 would end the building list
};

/// An entity name: the database serial and the handle of the object.
using ads_name = std::int64_t[2];

struct ads_binary {
  short clen;
  char* buf;
};

union kyut_resval {
  double rreal;
  double rpoint[3];
  short rint;
  char* rstring;
  std::int64_t rlname[2];
  std::int32_t rlong;
  std::int64_t mnInt64;
  ads_binary rbinary;
};

/// One link of a chain. Chains are allocated and freed by the host
/// (`kyutNewRb`/`kyutBuildList`, `kyutRelRb`): strings and binary chunks inside
/// belong to the link.
struct resbuf {
  resbuf* rbnext;
  short restype;
  kyut_resval resval;
};

/// A new link of the type with a zero value; null when the type is unknown.
resbuf* kyutNewRb(int type);
/// Frees the whole chain from the link on (null is fine).
void kyutRelRb(resbuf* chain);
/// A chain from (type, value) pairs ended by 0: strings as const char*, reals as
/// double, points as const double*, 16-bit values as int, 32-bit as std::int32_t,
/// entity names as const std::int64_t*. Null for an unknown type.
resbuf* kyutBuildList(int type, ...);
/// Copies the text into a host string; frees it with `kyutDelString`.
void kyutNewString(const char* text, char** copy);
void kyutDelString(char* text);

/// The name of an object id / the id of a name (eNullObjectId for the null id).
Kymo::ErrorStatus kydbGetAdsName(ads_name& name, KyDbObjectId id);
Kymo::ErrorStatus kydbGetObjectId(KyDbObjectId& id, const ads_name name);

/// Frees a chain when the owner ends.
struct KyResBufDeleter {
  void operator()(resbuf* chain) const { kyutRelRb(chain); }
};
using KyResBufPtr = std::unique_ptr<resbuf, KyResBufDeleter>;

/// A chain of the items (ids become entity names, handles hex strings).
KyResBufPtr kyutItemsToRb(const std::vector<KyDbDxfItem>& items);
/// The items of a chain; eInvalidInput for a link whose type is no known code.
Kymo::ErrorStatus kyutRbToItems(const resbuf* chain, std::vector<KyDbDxfItem>& items);
