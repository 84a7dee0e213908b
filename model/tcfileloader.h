#pragma once

#include <QList>
#include <QModelIndex>
#include <QStringList>

// The add-files road of one list model: counts, probes and places the files of a request with
// its own dialogs. The loading layer provides it (TcVideoModel::setFileLoaderFactory); the model
// keeps the request and its options, makes one loader when it first needs one, and deletes it
// with itself.
class TcFileLoader
{
public:
    struct Request
    {
        QStringList paths;
        // One row per profile index.
        QList<QModelIndex> profileIndexes;
        // One row per codec combination of each profile.
        bool expandProfiles = false;
        // The progress dialog bears the "Add File" title.
        bool addFileTitle = false;
    };

    virtual ~TcFileLoader() = default;

    // Runs the request to its end (dialogs included) and returns then; the rows go into the
    // model, which hears of them through its filesAppended signal.
    virtual void load(const Request& request) = 0;
    virtual bool isLoading() const = 0;
    // Stops a running load and waits for its thread (the model is going away).
    virtual void stop() = 0;
};
