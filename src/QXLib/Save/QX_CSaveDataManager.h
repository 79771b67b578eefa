#pragma once
// Base of the save-data manager; the game layer derives the manager that holds the save
// record (CSaveDataManager).
class QX_CSaveDataManager {
public:
    virtual ~QX_CSaveDataManager() = default;
};
