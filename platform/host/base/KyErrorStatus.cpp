// KyErrorStatus.cpp - texts of the host's error statuses.
#include "KyErrorStatus.h"

#include <cstdio>
#include <utility>

namespace Kymo {

const char* errorStatusText(ErrorStatus status)
{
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
  for (const auto& [value, text] : kTexts)
    if (value == status)
      return text;
  // Unknown numbers still get a stable text; one buffer serves the thread.
  thread_local char unknown[32];
  std::snprintf(unknown, sizeof unknown, "Error %d", static_cast<int>(status));
  return unknown;
}

} // namespace Kymo
