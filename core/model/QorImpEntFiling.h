// QorImpEntFiling.h - what the levels of an entity's record share when they
// are filed.
#pragma once

class QorImpEnt;
class KyDbQdfFiler;

/// For a file filer, lets the entity's cached extents go before its head is
/// made: a drawing file holds what the entity is, not what a query happened
/// to cache. Files that hold the extents still read.
void qorDropExtentsForFile(const QorImpEnt& entity, const KyDbQdfFiler* filer);
