// QorModelTestDrawing.h - putting test entities into a drawing's model space.
#pragma once
#include <memory>

#include <gtest/gtest.h>

#include "KyDbDatabase.h"
#include "KyDbEntity.h"
#include "QorSpaces.h"

/// The entity's id in the drawing's model space.
inline KyDbObjectId qorTestAppend(KyDbDatabase& db, std::unique_ptr<KyDbEntity> entity)
{
  KyDbObjectId id;
  EXPECT_EQ(qorAppendToModelSpace(std::move(entity), id, &db), Kymo::eOk);
  return id;
}
