#pragma once

#include <QStringList>

class QNetworkAccessManager;

// Start-up and shutdown of the application, and the few process-wide values start-up leaves
// for the rest of the system.

extern "C" __attribute__((visibility("default"))) int a_entry(int argc, char** argv);

void initFramework(int argc, char** argv);
void handleInstallerOptions(const QStringList& arguments);
bool checkForcedUpdate();
void postStart();
void applyAboutIconParameter();
void cleanupFramework();

QNetworkAccessManager* sharedNetworkManager();
bool aboutIconShown();
void setAboutIconShown(bool shown);
bool noEtchStyleEnabled();
bool isInstallerMode();
