// QorActiveXObjectLocator.h - which registered automation classes implement
// an interface, read from the registered type libraries, and the visible
// members of a database object's automation wrapper.
#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "KyComDispatch.h"
#include "QorGUID.h"

/// A registered type library: its id and version.
class QorTypeLibInformation : public QorGUID {
public:
  QorTypeLibInformation() : QorGUID(GUID_NULL) {}
  QorTypeLibInformation(const GUID& libId, std::uint16_t major, std::uint16_t minor)
      : QorGUID(libId), major(major), minor(minor)
  {
  }
  std::uint16_t major = 0;
  std::uint16_t minor = 0;
};

/// Maps each interface to the classes that implement it, directly or
/// through the interfaces it derives from. Built once in the constructor; a
/// build ends early, keeping what it found, when the running thread's
/// control asks it to stop.
class QorActiveXObjectLocator {
public:
  QorActiveXObjectLocator() { build(); }
  virtual ~QorActiveXObjectLocator() = default;
  void build();
  void clear() { mInterfaces.clear(); }
  /// Every class implementing the interface; empty when none does.
  void classesImplementing(const GUID& interfaceId, std::vector<GUID>& classes) const;
  /// The type's GUID; false for no type, unreadable attributes or GUID_NULL.
  static bool interfaceIdOf(ITypeInfo* type, QorGUID& interfaceId);
  /// The types the type implements or derives from; false when its
  /// attributes can't be read or none of several resolves.
  static bool baseInterfacesOf(ITypeInfo* type, std::vector<CComPtr<ITypeInfo>>& bases);

private:
  std::map<GUID, std::set<GUID>> mInterfaces;
};

/// The registered classes (the class registry stands for the machine's class list).
void qorRegistryClassIds(std::vector<QorGUID>& guids);
/// The registered type libraries with their versions.
void qorRegisteredTypeLibraries(std::vector<QorTypeLibInformation>& libraries);
/// The dispatch ids of the visible members of a database object's wrapper:
/// property reads, property writes (variables not read-only) and methods as
/// switched on, ascending, each once. -1 for no object, no switch or an
/// object that wraps no database object; 0 without type information.
int qorCollectDispIds(IUnknown* object, std::vector<DISPID>& dispIds, bool propertyGets,
                      bool propertyPuts, bool methods);
