#pragma once

#include <QString>
#include <QStringList>

class TcProfileModel;

// Small catalogue databases written at test time, with the shipped schema.
namespace ProfileFixture {
// Creates (replacing) a database at path with the shipped schema and the given statements.
bool makeDatabase(const QString& path, const QStringList& statements);
// The standard fixture (set 7): see profilefixture.cpp for its groups and profiles.
QString standardDatabase();
// A profile row with the given id, name and extra column assignments (column=value pairs).
QString profileRow(int id, const QString& name, const QString& extraColumns = QString(),
                   const QString& extraValues = QString());
// The folder of the fixture pictures: small icons 16x16, large icons 32x32.
QString iconRoot();
} // namespace ProfileFixture
