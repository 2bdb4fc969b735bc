#pragma once
#include <memory>
#include <string>

#include "engine/core/InvalidOperation.h"
#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "game/data/GameManager.h"
#include "game/data/ShopData.h"

/// A shop item bound to its configuration row and the attribute row of its current level.
/// `Row` has the shop columns (quality, prices, unlock level, activityGet) and `attributeList`;
/// `Attr` has `upgradeCoinCost`.
template <class Row, class Attr> class ShopDataGenericity : public ShopData {
public:
    /// The item's configuration row.
    const std::shared_ptr<Row>& shopDataTemplate() const { return mTemplate; }
    /// The attribute row of the current level; null where the table names an unknown row.
    const std::shared_ptr<Attr>& attribute() const { return mAttribute; }
    const std::shared_ptr<Attr>& maxAttribute() const { return mMaxAttribute; }

    int32_t upgradeCoinCost() const override { return mAttribute ? mAttribute->upgradeCoinCost : 0; }
    void OnLevelUpdate() override { mAttribute = mTemplate->attributeList[size_t(level() - 1)]; }
    std::string nameMax() const override {
        return TextFormat::Of(sNamePattern, GameManager::GetText(mTemplate->name),
                              GameManager::GetText("@2013"));
    }
    std::string name() const override {
        if (isMaxLevel()) return nameMax();
        return TextFormat::Of(sNamePattern, GameManager::GetText(mTemplate->name),
                              GameManager::GetText("@2014", {level()}));
    }

protected:
    /// Throws InvalidOperation for a row without attribute rows: there is no level 1 to be at.
    ShopDataGenericity(ItemType type, std::shared_ptr<Row> row, int32_t index)
        : ShopData(FieldsOf(type, row, index)), mTemplate(std::move(row)) {
        OnLevelUpdate();
        mMaxAttribute = mTemplate->attributeList.back();
    }

private:
    static constexpr const char* sNamePattern = "{0}<size=32> ({1})</size>";

    static Fields FieldsOf(ItemType type, const std::shared_ptr<Row>& row, int32_t index) {
        const std::string kind(ItemTypeName(type));
        if (!row) throw InvalidOperation("Cannot make a " + kind + " shop item without a row");
        if (row->attributeList.empty())
            throw InvalidOperation("Cannot make a shop item of " + kind + " row \"" + row->key +
                                   "\": it has no attribute rows");
        if (!row->quality)
            Log::Warning("[Shop] {} row \"{}\" has no quality row; its quality is tracked as 0", kind,
                         row->key);
        return Fields{type,
                      row->key,
                      index,
                      row->quality,
                      row->getGemPrice,
                      row->getAdsTimes,
                      row->unlockLevel,
                      int32_t(row->attributeList.size()),
                      row->activityGet};
    }

    std::shared_ptr<Row> mTemplate;
    std::shared_ptr<Attr> mAttribute;
    std::shared_ptr<Attr> mMaxAttribute;
};
