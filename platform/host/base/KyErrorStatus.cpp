// KyErrorStatus.cpp - texts of the host's error statuses.
#include "KyErrorStatus.h"
#include "KyErrorStatusWords.h"

#include <cstdio>
#include <utility>

namespace Kymo {

// Turns a status number into text in two independent ways: its own name for diagnostics, and a
// plain phrase for the user. Both functions scan a constant table from the top and return the
// first row whose status matches, so neither can fail or return null. They differ when no row
// matches: the name lookup formats the number into a per-thread buffer, while the phrase lookup
// falls back to one fixed phrase. Status 85, for example, gives "eWasNotifying" from the first and
// "it failed" from the second.
const char* errorStatusText(ErrorStatus status)
{
  // Each row pairs a status with its own spelling, and nothing ties the table to the enum at
  // compile time. A status added to the enum without a row here still builds, but prints as its
  // number.
  static constexpr std::pair<ErrorStatus, const char*> kTexts[] = {
      {eOk, "eOk"},
      {eNotImplemented, "eNotImplemented"},
      {eNotApplicable, "eNotApplicable"},
      {eInvalidInput, "eInvalidInput"},
      {eHandledGripClick, "eHandledGripClick"},
      {eOutOfMemory, "eOutOfMemory"},
      {eHandleLookupFailed, "eHandleLookupFailed"},
      {eNullObjectPointer, "eNullObjectPointer"},
      {eNullObjectId, "eNullObjectId"},
      {eNullPtr, "eNullPtr"},
      {eFreeFormRefused, "eFreeFormRefused"},
      {eKeyNotFound, "eKeyNotFound"},
      {eDuplicateKey, "eDuplicateKey"},
      {eInvalidIndex, "eInvalidIndex"},
      {eDuplicateUsage, "eDuplicateUsage"},
      {eXrefSymbolNames, "eXrefSymbolNames"},
      {eInvalidExtents, "eInvalidExtents"},
      {eNothingToClear, "eNothingToClear"},
      {eWrongObjectType, "eWrongObjectType"},
      {eWrongDatabase, "eWrongDatabase"},
      {eEndOfFile, "eEndOfFile"},
      {eNoStyleDictionary, "eNoStyleDictionary"},
      {eNotThatKindOfClass, "eNotThatKindOfClass"},
      {eBadDxfSequence, "eBadDxfSequence"},
      {eMissingDxfField, "eMissingDxfField"},
      {eInvalidDxfCode, "eInvalidDxfCode"},
      {eDxfNotSupported, "eDxfNotSupported"},
      {eNoClassName, "eNoClassName"},
      {eCantOpenFile, "eCantOpenFile"},
      {eFileNotFound, "eFileNotFound"},
      {eWasErased, "eWasErased"},
      {ePermanentlyErased, "ePermanentlyErased"},
      {eWasOpenForWrite, "eWasOpenForWrite"},
      {eWasOpenForRead, "eWasOpenForRead"},
      {eWasNotifying, "eWasNotifying"},
      {eWasOpenForNotify, "eWasOpenForNotify"},
      {eNotAnEntity, "eNotAnEntity"},
      {eHostCallFailed, "eHostCallFailed"},
      {eNotAvailable, "eNotAvailable"},
      {eNoDatabase, "eNoDatabase"},
      {eAlreadyListed, "eAlreadyListed"},
      {eNoOwner, "eNoOwner"},
      {eNoIterator, "eNoIterator"},
      {eNotInBlock, "eNotInBlock"},
      {eXrefUnresolved, "eXrefUnresolved"},
      {eSetterFailed, "eSetterFailed"},
      {eOutOfRange, "eOutOfRange"},
      {eCoincidentPoints, "eCoincidentPoints"},
      {eDegenerateGeometry, "eDegenerateGeometry"},
      {eZeroLength, "eZeroLength"},
      {eNoDisplayManager, "eNoDisplayManager"},
      {eStringTooLong, "eStringTooLong"},
      {eNestedLevelFailed, "eNestedLevelFailed"},
      {eRemoveSubObject, "eRemoveSubObject"},
      {eOwnerNotBlockRecord, "eOwnerNotBlockRecord"},
      {eDimensionNotApplicable, "eDimensionNotApplicable"},
      {eAlreadyPresent, "eAlreadyPresent"},
      {eNoMassGroup, "eNoMassGroup"},
      {eRingNormalMismatch, "eRingNormalMismatch"},
      {eMakeMeProxy, "eMakeMeProxy"},
      {eLockRefused, "eLockRefused"},
      {eConnectionRefused, "eConnectionRefused"},
      {eNotInViewportDraw, "eNotInViewportDraw"},
      {eCopyFailed, "eCopyFailed"},
      {eBodyUnusable, "eBodyUnusable"},
      {eXrefNotLoaded, "eXrefNotLoaded"},
      {eColorDependentPlotStyles, "eColorDependentPlotStyles"},
      {eHatchTooDense, "eHatchTooDense"},
      {eNotSupported, "eNotSupported"},
      {eEditStateActive, "eEditStateActive"},
      {eNoEditState, "eNoEditState"},
  };
  // The order of rows doesn't affect the result as long as no status appears twice; with a
  // duplicate, the earlier row would win.
  for (const auto& [value, text] : kTexts)
    if (value == status)
      return text;
  // Unknown numbers still get a stable text; one buffer serves the thread.
  thread_local char unknown[32];
  // The longest result, "Error -2147483648", takes 18 bytes with its terminator, so 32 is enough
  // for a 32-bit int. The next unknown status on the same thread overwrites the text: a pointer
  // kept from status 999 reads "Error 1000" after a call with 1000. Callers that need it longer,
  // or on another thread, must copy it; the names from the table are literals and stay valid.
  std::snprintf(unknown, sizeof unknown, "Error %d", static_cast<int>(status));
  return unknown;
}

} // namespace Kymo

// The result is always a string literal, so it can be kept without copying and shared between
// threads.
const char* kymoErrorStatusWords(Kymo::ErrorStatus status)
{
  using namespace Kymo;
  // This table is deliberately partial: statuses such as eNullPtr or eNoIterator have no row and
  // get the general phrase. Several statuses may share one phrase, as the three for damaged DXF
  // data do, so a status can't be recovered from its words. The phrases start in lower case and
  // have no full stop, which lets them follow other text in a message.
  static constexpr std::pair<ErrorStatus, const char*> kWords[] = {
      {eOk, "done"},
      {eNotImplemented, "this is not available yet"},
      {eNotApplicable, "this does not apply here"},
      {eInvalidInput, "the value is not valid"},
      {eOutOfMemory, "there is not enough memory"},
      {eHandleLookupFailed, "no object has that handle"},
      {eNullObjectId, "the object is missing"},
      {eKeyNotFound, "no such name"},
      {eDuplicateKey, "the name is taken"},
      {eInvalidIndex, "no such number"},
      {eInvalidExtents, "the object has no size"},
      {eWrongObjectType, "the object is not of a kind this works on"},
      {eWrongDatabase, "the object belongs to another drawing"},
      {eEndOfFile, "the file ends too early"},
      {eBadDxfSequence, "the file is damaged"},
      {eMissingDxfField, "the file is damaged"},
      {eInvalidDxfCode, "the file is damaged"},
      {eDxfNotSupported, "the file holds what this version can't read"},
      {eCantOpenFile, "the file can't be opened"},
      {eFileNotFound, "the file is not there"},
      {eWasErased, "the object was erased"},
      {ePermanentlyErased, "the object was erased"},
      {eWasOpenForWrite, "the object is being changed"},
      {eWasOpenForRead, "the object is in use"},
      {eWasOpenForNotify, "the object is on a locked layer or in use"},
      {eNotAnEntity, "it is not a drawing object"},
      {eNotAvailable, "this is not available"},
      {eNoDatabase, "no drawing is open"},
      {eXrefUnresolved, "the referenced drawing is not found"},
      {eOutOfRange, "the value is out of range"},
      {eCoincidentPoints, "the points are the same"},
      {eDegenerateGeometry, "the shape has no size"},
      {eZeroLength, "the length is zero"},
      {eStringTooLong, "the text is too long"},
      {eAlreadyPresent, "it is there already"},
      {eLockRefused, "the drawing is in use"},
      {eCopyFailed, "it could not be copied"},
      {eXrefNotLoaded, "the referenced drawing is not loaded"},
      {eHatchTooDense, "the pattern is too dense for the area"},
      {eNotSupported, "this is not supported"},
  };
  // Matching is by exact value, so a status never borrows the phrase of a neighbouring number.
  for (const auto& [value, words] : kWords)
    if (value == status)
      return words;
  // Reached both by named statuses without a row and by numbers outside the enum; the number
  // itself is lost here, so a log that needs it should use errorStatusText.
  return "it failed";
}
