#pragma once

#include <QLibrary>

// The DVD information library of the application folder (libkxdvdinfo.so), loaded when the
// first object is made and kept loaded for the process (the loader of a DVD being replaced may
// still run inside it while the next one starts). Each call looks its function up by name; a
// function that cannot be found counts as answering 0. The handle of the opened disc is kept here
// and handed to every call that takes one.
class DvdInfoLibrary
{
public:
    DvdInfoLibrary();
    ~DvdInfoLibrary();
    DvdInfoLibrary(const DvdInfoLibrary&) = delete;
    DvdInfoLibrary& operator=(const DvdInfoLibrary&) = delete;

    static QString fileName();

    int handle() const { return m_handle; }
    void setHandle(int handle) { m_handle = handle; }

    // The function named, or null after writing "not found function <name>" to the debug
    // output.
    QFunctionPointer resolve(const char* name);

    template <class Result, class... Args> Result call(const char* name, Args... args)
    {
        using Function = Result (*)(Args...);
        if (QFunctionPointer f = resolve(name))
            return reinterpret_cast<Function>(f)(args...);
        return Result(0);
    }
    template <class... Args> void callVoid(const char* name, Args... args)
    {
        using Function = void (*)(Args...);
        if (QFunctionPointer f = resolve(name))
            reinterpret_cast<Function>(f)(args...);
    }

private:
    QLibrary* m_library = nullptr;
    int m_handle = 0;
};
