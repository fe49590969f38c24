#pragma once

#include <QString>

namespace plimo {

struct LoadResult {
    enum class Status { Loaded, UnknownHeader, Failed };
    Status status = Status::Loaded;
    QString reason; // one line, in the user's language; the caller names the file

    bool loaded() const { return status == Status::Loaded; }
    static LoadResult failed(QString why) { return {Status::Failed, std::move(why)}; }
};

struct SaveResult {
    bool saved = true;
    QString reason;

    static SaveResult failed(QString why) { return {false, std::move(why)}; }
};

} // namespace plimo
