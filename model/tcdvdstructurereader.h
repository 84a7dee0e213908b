#pragma once

// The DVD structure reader the list model keeps while DVD rows are listed. The DVD loading
// road provides it (over the DVD functions of the application folder); the model only
// releases it when the last DVD row has gone.
class TcDvdStructureReader
{
public:
    virtual ~TcDvdStructureReader() = default;
    // Releases the loaded DVD; the reader is deleted right after.
    virtual void unloadDVD() = 0;
};
