#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace timetable {

// "--name value" options and "--flag" switches after the command word.
class CliArguments {
public:
    // Refuses options that are not in `known`; `flags` take no value.
    static std::optional<CliArguments> parse(const QStringList &args, const QStringList &known,
                                             const QStringList &flags, QString *error);

    bool has(const QString &name) const { return m_values.contains(name); }
    QString value(const QString &name) const { return m_values.value(name); }
    // The value as a whole number within [low, high]; nothing when it is not one.
    std::optional<qint64> number(const QString &name, qint64 low, qint64 high) const;

    // --seed as a whole number >= 0 into `seed`; left alone when absent. False when malformed.
    bool readSeed(std::uint64_t &seed) const;

private:
    QMap<QString, QString> m_values;
};

}  // namespace timetable
