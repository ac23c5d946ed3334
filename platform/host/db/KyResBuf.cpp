// KyResBuf.cpp - result-buffer chains and their conversion to DXF items.
#include "KyResBuf.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace {
// Result types map onto the kinds of group codes.
/// The group of a selection filter's operators ("<or", "or>"): a text, not the DXF object id.
constexpr int kFilterOperator = -4;

// Decides which member of resval a link uses, so building, freeing and converting all have to ask
// it. The host's own result types are matched first, and the rest is looked up as a DXF group
// code. For example, 5003 (RTSHORT) gives eInt16, while RTENAME and RTPICKS share eObjectId.
KyDbDxfKind kindOfType(int type)
{
  switch (type) {
  case RTNONE:
    return KyDbDxfKind::eNone;
  case RTREAL:
    return KyDbDxfKind::eDouble;
  case RTPOINT:
  case RT3DPOINT:
    return KyDbDxfKind::ePoint;
  case RTSHORT:
    return KyDbDxfKind::eInt16;
  case RTSTR:
  case RTDXF0:
  case kFilterOperator:
    return KyDbDxfKind::eString;
  case RTENAME:
  case RTPICKS:
    return KyDbDxfKind::eObjectId;
  case RTLONG:
    return KyDbDxfKind::eInt32;
  default:
    return kydbDxfKindOf(type);
  }
}

// The range runs from 5000 to 5010 without 5004 and 5008, which KyResultType doesn't assign. 5006
// therefore passes at once, while 5008 would pass only if the DXF table gave it a kind.
bool isKnownType(int type)
{
  return (type >= RTNONE && type <= RTLONG && type != 5004 && type != 5008) || type == RTLB ||
         type == RTLE || type == RTNIL || type == RTT || type == RTDXF0 ||
         kydbDxfKindOf(type) != KyDbDxfKind::eNone;
}

// Uses malloc because kyutRelRb and kyutDelString release with std::free. The size comes from the
// caller, so zero bytes inside binary data survive, and size 0 still gives a non-null, terminated
// buffer.
char* copyText(const char* text, std::size_t size)
{
  auto* copy = static_cast<char*>(std::malloc(size + 1));
  // An empty vector's data() may be null, and memcpy must not be given a null pointer even for
  // zero bytes.
  if (size)
    std::memcpy(copy, text, size);
  copy[size] = '\0';
  return copy;
}

// A handle travels in a link as text, so both kinds own an rstring.
bool holdsText(int type)
{
  const KyDbDxfKind kind = kindOfType(type);
  return kind == KyDbDxfKind::eString || kind == KyDbDxfKind::eHandle;
}
} // namespace

resbuf* kyutNewRb(int type)
{
  if (!isKnownType(type))
    return nullptr;
  // The zeroed link has a null rbnext and null pointers, so it can be released before a value is
  // stored in it.
  auto* link = static_cast<resbuf*>(std::calloc(1, sizeof(resbuf)));
  link->restype = static_cast<short>(type);
  return link;
}

void kyutRelRb(resbuf* chain)
{
  while (chain) {
    // The successor is read before the link is freed. The link's type alone picks which pointer is
    // released, so changing restype on a filled link would free the wrong member or none.
    resbuf* next = chain->rbnext;
    if (holdsText(chain->restype))
      std::free(chain->resval.rstring);
    else if (kindOfType(chain->restype) == KyDbDxfKind::eBinary)
      std::free(chain->resval.rbinary.buf);
    std::free(chain);
    chain = next;
  }
}

void kyutNewString(const char* text, char** copy)
{
  *copy = text ? copyText(text, std::strlen(text)) : nullptr;
}

void kyutDelString(char* text)
{
  std::free(text);
}

Kymo::ErrorStatus kydbGetAdsName(ads_name& name, KyDbObjectId id)
{
  // The name is written even for a null id, and only the status tells the difference.
  // kyutItemsToRb counts on this and ignores the status.
  name[0] = id.databaseSerial();
  name[1] = static_cast<std::int64_t>(id.handle().value());
  return id.isNull() ? Kymo::eNullObjectId : Kymo::eOk;
}

Kymo::ErrorStatus kydbGetObjectId(KyDbObjectId& id, const ads_name name)
{
  // Reverses kydbGetAdsName: the first number is the database serial, the second the bits of the
  // handle.
  id = KyDbObjectId(static_cast<std::uint32_t>(name[0]),
                    KyDbHandle(static_cast<std::uint64_t>(name[1])));
  return id.isNull() ? Kymo::eNullObjectId : Kymo::eOk;
}

resbuf* kyutBuildList(int type, ...)
{
  std::va_list args;
  va_start(args, type);
  resbuf* head = nullptr;
  // Points at the slot the next link goes into, first head and then the rbnext of the last link,
  // so the first link needs no special case. RTSHORT, 5, RTSTR, "A", 0 gives two links in that
  // order.
  resbuf** tail = &head;
  for (; type != 0; type = va_arg(args, int)) {
    resbuf* link = kyutNewRb(type);
    // With an unknown type the size of its argument is unknown too, so the rest of the list can't
    // be read. The partial chain is released and null returned, still by way of va_end.
    if (!link) {
      kyutRelRb(head);
      head = nullptr;
      break;
    }
    switch (kindOfType(type)) {
    case KyDbDxfKind::eString:
    case KyDbDxfKind::eHandle:
      kyutNewString(va_arg(args, const char*), &link->resval.rstring);
      break;
    case KyDbDxfKind::eDouble:
      link->resval.rreal = va_arg(args, double);
      break;
    case KyDbDxfKind::ePoint:
      // Three doubles are read whatever the code, so a 2D point must be passed with a third
      // coordinate.
      std::memcpy(link->resval.rpoint, va_arg(args, const double*), sizeof(double[3]));
      break;
    case KyDbDxfKind::eInt8:
    case KyDbDxfKind::eInt16:
    case KyDbDxfKind::eBool:
      // A short passed through an ellipsis is promoted to int and has to be fetched as one.
      link->resval.rint = static_cast<short>(va_arg(args, int));
      break;
    case KyDbDxfKind::eInt32:
      link->resval.rlong = va_arg(args, std::int32_t);
      break;
    case KyDbDxfKind::eInt64:
      link->resval.mnInt64 = va_arg(args, std::int64_t);
      break;
    case KyDbDxfKind::eObjectId:
      std::memcpy(link->resval.rlname, va_arg(args, const std::int64_t*), sizeof(ads_name));
      break;
    case KyDbDxfKind::eBinary:
    // No argument is consumed here: after RTNONE the caller passes the next type directly, and the
    // link keeps its zero value.
    case KyDbDxfKind::eNone:
      break;
    }
    *tail = link;
    tail = &link->rbnext;
  }
  va_end(args);
  return head;
}

KyResBufPtr kyutItemsToRb(const std::vector<KyDbDxfItem>& items)
{
  resbuf* head = nullptr;
  resbuf** tail = &head;
  for (const KyDbDxfItem& item : items) {
    resbuf* link = kyutNewRb(item.code);
    // Unlike kyutBuildList, an item with an unknown code is dropped and the rest of the chain is
    // kept.
    if (!link)
      continue;
    kyut_resval& v = link->resval;
    switch (kindOfType(item.code)) {
    case KyDbDxfKind::eString:
      v.rstring = copyText(item.asString().data(), item.asString().size());
      break;
    case KyDbDxfKind::eHandle: {
      // An item with a handle code may hold a handle or its text; either way the link gets text.
      const auto* handle = std::get_if<KyDbHandle>(&item.value);
      const std::string text = handle ? handle->text() : item.asString();
      v.rstring = copyText(text.data(), text.size());
      break;
    }
    case KyDbDxfKind::eDouble:
      v.rreal = item.asDouble();
      break;
    case KyDbDxfKind::ePoint: {
      const KyGePoint3d p = item.asPoint();
      v.rpoint[0] = p.x, v.rpoint[1] = p.y, v.rpoint[2] = p.z;
      break;
    }
    case KyDbDxfKind::eInt8:
    case KyDbDxfKind::eInt16:
    case KyDbDxfKind::eBool:
      v.rint = static_cast<short>(item.asInt());
      break;
    case KyDbDxfKind::eInt32:
      v.rlong = static_cast<std::int32_t>(item.asInt());
      break;
    case KyDbDxfKind::eInt64:
      v.mnInt64 = item.asInt();
      break;
    case KyDbDxfKind::eObjectId:
      kydbGetAdsName(v.rlname, item.asObjectId());
      break;
    case KyDbDxfKind::eBinary: {
      // The item must really hold bytes, since std::get throws for another alternative.
      const auto& bytes = std::get<std::vector<std::uint8_t>>(item.value);
      v.rbinary.clen = static_cast<short>(bytes.size());
      v.rbinary.buf = copyText(reinterpret_cast<const char*>(bytes.data()), bytes.size());
      break;
    }
    case KyDbDxfKind::eNone:
      break;
    }
    *tail = link;
    tail = &link->rbnext;
  }
  return KyResBufPtr(head);
}

Kymo::ErrorStatus kyutRbToItems(const resbuf* chain, std::vector<KyDbDxfItem>& items)
{
  // Items are gathered aside, so the caller's vector stays as it was when a later link fails.
  std::vector<KyDbDxfItem> result;
  for (const resbuf* link = chain; link; link = link->rbnext) {
    if (!isKnownType(link->restype))
      return Kymo::eInvalidInput;
    const kyut_resval& v = link->resval;
    KyDbDxfItem item{link->restype, {}};
    switch (kindOfType(link->restype)) {
    case KyDbDxfKind::eString:
      item.value = std::string(v.rstring ? v.rstring : "");
      break;
    case KyDbDxfKind::eHandle: {
      const auto handle = KyDbHandle::fromText(v.rstring ? v.rstring : "");
      // One text that doesn't parse as a handle fails the whole conversion.
      if (!handle)
        return Kymo::eInvalidInput;
      item.value = *handle;
      break;
    }
    case KyDbDxfKind::eDouble:
      item.value = v.rreal;
      break;
    case KyDbDxfKind::ePoint:
      item.value = KyGePoint3d(v.rpoint[0], v.rpoint[1], v.rpoint[2]);
      break;
    case KyDbDxfKind::eInt8:
    case KyDbDxfKind::eInt16:
    case KyDbDxfKind::eBool:
      item.value = std::int64_t(v.rint);
      break;
    case KyDbDxfKind::eInt32:
      item.value = std::int64_t(v.rlong);
      break;
    case KyDbDxfKind::eInt64:
      item.value = v.mnInt64;
      break;
    case KyDbDxfKind::eObjectId: {
      KyDbObjectId id;
      // The status is ignored on purpose: a null name becomes an item with a null id, not an
      // error.
      kydbGetObjectId(id, v.rlname);
      item.value = id;
      break;
    }
    case KyDbDxfKind::eBinary: {
      // A length of 0 with a null buffer is accepted and gives an empty vector; a negative length,
      // or bytes announced without a buffer, is refused.
      if (v.rbinary.clen < 0 || (v.rbinary.clen > 0 && !v.rbinary.buf))
        return Kymo::eInvalidInput;
      const auto* bytes = reinterpret_cast<const std::uint8_t*>(v.rbinary.buf);
      item.value = std::vector<std::uint8_t>(bytes, bytes + v.rbinary.clen);
      break;
    }
    case KyDbDxfKind::eNone:
      // The item is still added, with its value left at the default, so the link isn't lost.
      break;
    }
    result.push_back(std::move(item));
  }
  items = std::move(result);
  return Kymo::eOk;
}
