/*
 * Supplies the tax dialog's default value lists to CDataListBase. Entry 0 holds the type codes,
 * entries 1 and 12 the fraction codes, and the other entries are empty.
 */
#include "CDataList.h"

#include <array>

namespace {

constexpr std::array<int32_t, 2> kTypes{3, 2};
constexpr std::array<int32_t, 3> kFractions{50, 0, 90};

const std::array<tagINITDATA, 13> kInit{{
    {kTypes.data(), 2},
    {kFractions.data(), 3},
    {nullptr, 0},
    {nullptr, 0},
    {nullptr, 0},
    {nullptr, 0},
    {nullptr, 0},
    {nullptr, 0},
    {nullptr, 0},
    {nullptr, 0},
    {nullptr, 0},
    {nullptr, 0},
    {kFractions.data(), 3},
}};

}  // namespace

CDataList::CDataList() : CDataListBase(kListCount, kInit.data(), static_cast<int>(kInit.size())) {}
