// QorActiveXObjectLocator.cpp - interfaces to classes through the type
// libraries, and the visible members of automation wrappers.
#include "QorActiveXObjectLocator.h"

#include <algorithm>
#include <deque>

#include "KyAxDbObject.h"
#include "KyComRegistry.h"
#include "QorThreadControl.h"

// Builds an index from interfaces to the classes that implement them, and separately lists the
// dispatch ids of a database object's automation wrapper. build() takes library and class ids from
// the two registry functions, looks each class up in each library it can load, and climbs from the
// class's interfaces to their bases with baseInterfacesOf and interfaceIdOf. The result lands in
// mInterfaces, which classesImplementing only reads. Attributes and descriptors obtained from a
// type info are released in the function that asked for them.
void qorRegistryClassIds(std::vector<QorGUID>& guids)
{
  guids.clear();
  for (const CLSID& id : kyComRegisteredClasses())
    guids.emplace_back(id);
}

void qorRegisteredTypeLibraries(std::vector<QorTypeLibInformation>& libraries)
{
  libraries.clear();
  for (const KyTypeLibDescription& library : kyComRegisteredTypeLibs())
    libraries.emplace_back(library.libId, library.major, library.minor);
}

bool QorActiveXObjectLocator::interfaceIdOf(ITypeInfo* type, QorGUID& interfaceId)
{
  TYPEATTR* attr = nullptr;
  if (!type || FAILED(type->GetTypeAttr(&attr)))
    return false;
  // The GUID is copied out because attr is no longer valid once ReleaseTypeAttr has run.
  const GUID guid = attr->guid;
  type->ReleaseTypeAttr(attr);
  if (guid == GUID_NULL)
    return false;
  interfaceId = QorGUID(guid);
  return true;
}

bool QorActiveXObjectLocator::baseInterfacesOf(ITypeInfo* type,
                                               std::vector<CComPtr<ITypeInfo>>& bases)
{
  bases.clear();
  TYPEATTR* attr = nullptr;
  if (!type || FAILED(type->GetTypeAttr(&attr)))
    return false;
  const UINT count = attr->cImplTypes;
  type->ReleaseTypeAttr(attr);
  for (UINT i = 0; i < count; ++i) {
    HREFTYPE ref = 0;
    CComPtr<ITypeInfo> base;
    if (SUCCEEDED(type->GetRefTypeOfImplType(i, &ref)) &&
        SUCCEEDED(type->GetRefTypeInfo(ref, &base)))
      bases.push_back(base);
  }
  // A type with no bases is a success with an empty list. With three declared bases, two resolving
  // still gives true and the two found; none resolving gives false.
  return count == 0 || !bases.empty();
}

void QorActiveXObjectLocator::build()
{
  clear();
  std::vector<QorGUID> classes;
  std::vector<QorTypeLibInformation> libraries;
  qorRegistryClassIds(classes);
  qorRegisteredTypeLibraries(libraries);
  for (const QorTypeLibInformation& info : libraries) {
    // The stop request is checked between libraries only, so a library once begun is finished and
    // its classes are complete in the map.
    if (qorCurrentThreadShouldStop())
      return;
    GUID libId{};
    info.toGUID(libId);
    CComPtr<ITypeLib> library;
    if (FAILED(LoadRegTypeLib(libId, info.major, info.minor, 0, &library)))
      continue;
    for (const QorGUID& classId : classes) {
      GUID clsid{};
      classId.toGUID(clsid);
      CComPtr<ITypeInfo> type;
      // A class id that this library does not describe fails here and is skipped.
      if (FAILED(library->GetTypeInfoOfGuid(clsid, &type)))
        continue;
      // Each implemented interface with every interface it derives from, breadth first.
      std::vector<CComPtr<ITypeInfo>> implemented;
      baseInterfacesOf(type, implemented);
      for (const CComPtr<ITypeInfo>& start : implemented) {
        std::vector<GUID> interfaces;
        std::deque<CComPtr<ITypeInfo>> queue{start};
        while (!queue.empty()) {
          // The pointer is copied before pop_front destroys the queue's own element, which keeps
          // the type alive for the rest of the pass.
          const CComPtr<ITypeInfo> next = queue.front();
          queue.pop_front();
          // Starting from GUID_NULL makes a type without a readable id drop out of the list below,
          // while its bases are still queued.
          QorGUID id(GUID_NULL);
          GUID raw{};
          if (interfaceIdOf(next, id))
            id.toGUID(raw);
          if (raw != GUID_NULL &&
              std::find(interfaces.begin(), interfaces.end(), raw) == interfaces.end())
            interfaces.push_back(raw);
          std::vector<CComPtr<ITypeInfo>> bases;
          if (baseInterfacesOf(next, bases))
            queue.insert(queue.end(), bases.begin(), bases.end());
        }
        // For a class whose interface B derives from A, the class is entered under both B and A.
        // The set absorbs a class reached again through another interface or library.
        for (const GUID& id : interfaces)
          mInterfaces[id].insert(clsid);
      }
    }
  }
}

void QorActiveXObjectLocator::classesImplementing(const GUID& interfaceId,
                                                  std::vector<GUID>& classes) const
{
  classes.clear();
  if (const auto found = mInterfaces.find(interfaceId); found != mInterfaces.end())
    classes.assign(found->second.begin(), found->second.end());
}

int qorCollectDispIds(IUnknown* object, std::vector<DISPID>& dispIds, bool propertyGets,
                      bool propertyPuts, bool methods)
{
  dispIds.clear();
  if (!object || !(propertyGets || propertyPuts || methods))
    return -1;
  if (!kyComQuery<IKyaDbObject>(object) || !kyComQuery<IKyaDbObjectHolder>(object))
    return -1;
  const CComPtr<IDispatch> dispatch = kyComQuery<IDispatch>(object);
  CComPtr<ITypeInfo> type;
  TYPEATTR* attr = nullptr;
  if (!dispatch || FAILED(dispatch->GetTypeInfo(0, 0, &type)) || FAILED(type->GetTypeAttr(&attr)))
    return 0;
  // Kept apart by kind because one property usually has a getter and a putter with the same id,
  // and the switches choose between them.
  std::set<DISPID> gets, puts, calls;
  constexpr WORD kInvisible = FUNCFLAG_FHIDDEN | FUNCFLAG_FNONBROWSABLE;
  for (UINT i = 0; i < attr->cFuncs; ++i) {
    FUNCDESC* desc = nullptr;
    if (FAILED(type->GetFuncDesc(i, &desc)))
      continue;
    if (!(desc->wFuncFlags & kInvisible)) {
      if (desc->invkind == INVOKE_FUNC)
        calls.insert(desc->memid);
      else if (desc->invkind == INVOKE_PROPERTYGET)
        gets.insert(desc->memid);
      else if (desc->invkind == INVOKE_PROPERTYPUT)
        puts.insert(desc->memid);
    }
    type->ReleaseFuncDesc(desc);
  }
  for (UINT i = 0; i < attr->cVars; ++i) {
    VARDESC* desc = nullptr;
    if (FAILED(type->GetVarDesc(i, &desc)))
      continue;
    if (!(desc->wVarFlags & (VARFLAG_FHIDDEN | VARFLAG_FNONBROWSABLE))) {
      // A variable has no accessor functions, so it counts as readable, and as writable too unless
      // flagged read-only.
      gets.insert(desc->memid);
      if (!(desc->wVarFlags & VARFLAG_FREADONLY))
        puts.insert(desc->memid);
    }
    type->ReleaseVarDesc(desc);
  }
  type->ReleaseTypeAttr(attr);
  // The union drops ids shared between kinds and sorts them: gets {1, 2} and puts {2} with both
  // switches on give 1, 2 and a return value of 2.
  std::set<DISPID> chosen;
  for (const auto& [wanted, ids] :
       {std::pair{propertyGets, &gets}, {propertyPuts, &puts}, {methods, &calls}})
    if (wanted)
      chosen.insert(ids->begin(), ids->end());
  dispIds.assign(chosen.begin(), chosen.end());
  return static_cast<int>(dispIds.size());
}
