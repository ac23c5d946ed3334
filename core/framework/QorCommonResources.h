// QorCommonResources.h - the family's COM anchor: the common-resources
// service shared by every module, the users that keep it alive, common
// button kinds turned into shared pictures and captions, pictures from a
// module's resources, and the library's count of live COM objects.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "KyComObject.h"
#include "KyWinPicture.h"
#include "KyWinUserTypes.h"

class KyDbDatabase;

/// The outside service that every module asks for class-related resources.
struct IQorCommonResourcesService : IUnknown {
  static constexpr IID iid = {
      0x09D8AD03, 0xB2EA, 0x4EE5, {0xB5, 0xA7, 0x1B, 0x41, 0x81, 0x9E, 0x41, 0x82}};
  /// A module that used the service has left.
  virtual HRESULT userLeft(BSTR appName) = 0;
  /// Flags the service keeps for a class; bit value 4 asks for the
  /// per-object unspecified test of the property palette.
  virtual HRESULT classFlags(BSTR className, std::int32_t* flags) = 0;
  /// The handler of a class's property (the library's elements register
  /// them); a null handler and S_FALSE when the class has none.
  virtual HRESULT getPropertyHandler(BSTR /*className*/, std::int32_t /*propertyId*/,
                                     IUnknown** /*handler*/)
  {
    return E_NOTIMPL;
  }
  /// The mode kept for a class; 0 when none is kept.
  virtual HRESULT getClassMode(BSTR /*className*/, std::int32_t* /*mode*/) { return E_NOTIMPL; }
  /// Keeps a mode for a class while a command works in the drawing.
  virtual HRESULT setClassMode(BSTR /*className*/, std::int32_t /*mode*/,
                               KyDbDatabase* /*database*/)
  {
    return E_NOTIMPL;
  }
  /// The class the service names as current for a drawing (a command of
  /// that class works in it); kind 1 when it names none.
  virtual HRESULT getCurrentClass(KyDbDatabase* /*database*/, BSTR* /*className*/,
                                  std::int32_t* /*kind*/)
  {
    return E_NOTIMPL;
  }
  /// The drawing of the document made current.
  virtual HRESULT setCurrentDrawing(KyDbDatabase* /*database*/) { return E_NOTIMPL; }
  /// The drawing's document is closing: nothing kept for it may outlive it.
  virtual HRESULT forgetDrawing(KyDbDatabase* /*database*/) { return E_NOTIMPL; }
};
inline constexpr CLSID kQorCommonResourcesServiceClsid = {
    0x09D8AD04, 0xB2EA, 0x4EE5, {0xB5, 0xA7, 0x1B, 0x41, 0x81, 0x9E, 0x41, 0x82}};

/// Pictures and captions of the common button kinds (small negative numbers).
struct IQorCommonResources : IUnknown {
  static constexpr IID iid = {
      0xAEA7A181, 0x33F4, 0x4803, {0xAD, 0x1A, 0x00, 0x78, 0x5C, 0xE8, 0x44, 0x28}};
  /// Releases what `picture` held and puts a picture of the kind's shared
  /// icon there, lent by the shared set; E_INVALIDARG when the icon is missing.
  virtual HRESULT getPicture(std::int32_t kind, IPicture** picture) = 0;
  /// A new text of the kind's caption.
  virtual HRESULT getText(std::int32_t kind, BSTR* text) = 0;
};

/// The library's module object: every COM object of QorCore40 holds a lock on it.
KyComModule& qorCoreComModule();

/// Hands a further reference to the service to `service` (releasing what it
/// held), creating the service first when `create` allows; false when there
/// is none.
bool qorGetCommonResources(CComPtr<IQorCommonResourcesService>& service, bool create);
/// Lets go of the service held for the users: the module that serves it is
/// about to go.
void qorReleaseCommonResources();
/// Enters a module among the users; false for an empty name.
bool qorAddCommonResourcesUser(const std::string& appName);
/// Takes the first entry of the name out, tells a live service, and releases
/// the service when no user is left; false for an empty name only.
bool qorRemoveCommonResourcesUser(const std::string& appName);
/// The names entered, in order.
const std::vector<std::string>& qorCommonResourcesUsers();

/// The shared icon number of a common button kind.
int qorCommonButtonIcon(std::int32_t kind);
HRESULT qorCommonButtonPicture(std::int32_t kind, IPicture** picture);
HRESULT qorCommonButtonText(std::int32_t kind, BSTR* text);

inline constexpr int kQorPictureBitmap = 1;
inline constexpr int kQorPictureIcon = 3;
/// A picture over an icon (kQorPictureIcon) or bitmap (kQorPictureBitmap)
/// of a module's resources, replacing what `picture` held; E_FAIL for
/// another kind or a resource that does not load.
HRESULT qorLoadResourcePicture(HINSTANCE module, const char* resource, int imageType,
                               IPicture** picture);
