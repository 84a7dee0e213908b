#pragma once

#include "profiles/tcinputformatset.h"

#include <QString>

#include <future>
#include <memory>

class TcProfileModel;

// Reads the profile catalogue (with the user's and recent profiles) and an input set from the
// catalogue database on a worker thread, so that the main window builds its widgets meanwhile.
// The model is built on the worker and handed to the thread that started the reader; its
// pictures are read later, on the GUI thread, when first shown. Taking a result waits for the
// worker; the destructor waits too.
class TcCatalogueReader
{
public:
    struct Request
    {
        QString databasePath;
        int profileSetId = 0;
        QString iconRoot;
        QString userProfilePath;
        QString recentProfilePath;
        int inputSetId = 0;
    };

    explicit TcCatalogueReader(const Request& request);
    ~TcCatalogueReader();
    TcCatalogueReader(const TcCatalogueReader&) = delete;
    TcCatalogueReader& operator=(const TcCatalogueReader&) = delete;

    // The catalogue read (empty when the database could not be opened); null once taken.
    std::unique_ptr<TcProfileModel> takeModel();
    // Fills the formats of the input set; false (and the formats left as they were) when the
    // database could not be opened.
    bool takeInputFormats(TcInputFormatSet* formats);

private:
    struct Result
    {
        std::unique_ptr<TcProfileModel> model;
        TcInputFormatSet inputFormats;
        bool inputFormatsRead = false;
    };
    Result& result();

    std::future<Result> m_pending;
    Result m_result;
};
