// QorClassNumbers.h - small numbers that stand for classes of sub-objects in
// the native drawing format. The numbers are part of the format: a class
// keeps its number in every release.
#pragma once
#include <cstdint>

#include "KyErrorStatus.h"

class KyRxClass;

/// Enters the pair; an existing entry of either key stays as it is.
Kymo::ErrorStatus qorRegisterClassNumber(const KyRxClass* cls, std::uint16_t number);
/// eKeyNotFound when the class has no number.
Kymo::ErrorStatus qorUnregisterClassNumber(const KyRxClass* cls);
/// eNullObjectPointer without table, eInvalidInput for null, eKeyNotFound without number.
Kymo::ErrorStatus qorClassNumber(const KyRxClass* cls, std::uint16_t& number);
Kymo::ErrorStatus qorClassForNumber(std::uint16_t number, const KyRxClass*& cls);
/// The table lives while an application object holds a reference.
Kymo::ErrorStatus qorAddClassNumberTableRef();
Kymo::ErrorStatus qorReleaseClassNumberTableRef();

/// Registers the object library's numbers for every numbered class that is
/// a run-time class now, in ascending order of number.
void qorRegisterCoreClassNumbers();
void qorUnregisterCoreClassNumbers();
