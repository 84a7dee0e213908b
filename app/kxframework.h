#pragma once

#include <QStringList>

class QNetworkAccessManager;

// The steps of the application's start-up and shutdown, and the few process-wide values
// start-up leaves for the rest of the system. The start-up's order (splash, main window) is
// composed above the framework, in a_entry.

void initFramework(int argc, char** argv);
void handleInstallerOptions(const QStringList& arguments);
bool checkForcedUpdate();
void postStart();
void applyAboutIconParameter();
void cleanupFramework();
// Opens a page of the product's configuration in the browser; a blank text opens nothing.
void openPage(const QString& page);
// Process-wide objects of the layers above (hidden widgets that carry the skin) are created on
// first use, which the framework cannot name; each asks here to be deleted by the next
// cleanupFramework, after the web services stop and before the network manager and the
// settings, product and resource singletons go. Steps run once, in the order they were asked
// for; asking again before the cleanup adds nothing.
void addShutdownStep(void (*step)());

QNetworkAccessManager* sharedNetworkManager();
bool aboutIconShown();
void setAboutIconShown(bool shown);
bool noEtchStyleEnabled();
bool isInstallerMode();
