// GDDATASOURCE: the dictionary-source protocol. One subclass per input
// format knows the format's identity, can tell whether a directory holds
// a dictionary of that format, takes the run's parameters and appends the
// dictionary's content to the GDD.
//
// The frame sees a source through KxDataSource (its caption, the
// directory test and the driver guess); gddSourceList()
// (dictionary/formats.h) makes the four sources of the data-source list in
// their fixed order, so that a source's position is its input-format
// number.
#pragma once

#include "dbclass/s_database.h"
#include "frame/services/datasources.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvex {

class GDDATASOURCE : public KxDataSource {
public:
    // INIT: every text empty, ACTUALPATH the path given, no drivers, no
    // database. Subclasses set every instance variable themselves.
    explicit GDDATASOURCE(std::string actualPath = {});

    std::string IDENTIFIER;                     // short upper-case code of the format
    std::string DESCRIPTION;                    // longer name of the design tool
    std::string MINVERSION;                     // lowest version read, as text
    std::string MAXVERSION;                     // highest version read, as text
    std::string DEFAULTPATH;                    // where the tool usually keeps its dictionary
    std::string ACTUALPATH;                     // the dictionary read in this run
    std::vector<std::string> FORMATSSUPPORTED;  // driver names the format's files may use
    std::shared_ptr<S_DATABASE> DATABASE;       // the source dictionary's description, or none

    // The name in the dialog's "Input Format" list.
    std::string CAPTION() const override { return caption_; }
    void CAPTION(std::string caption) { caption_ = std::move(caption); }

    // With a path and a database: the database's PATH becomes the path and
    // ACTUALPATH the path as the database keeps it. Otherwise nothing.
    virtual GDDATASOURCE& SETPARAMETERS(const std::optional<std::string>& path = std::nullopt);
    // Appends the whole source dictionary to the GDD that GDGDDATABASE
    // describes (created or emptied, opened and indexed by the caller).
    // The base does nothing.
    virtual void SOURCE2COMMON(const std::string& gddPath);
    // The GDD back into the source format: does nothing.
    virtual void COMMON2SOURCE();
    // 1 when a dictionary of this format lies in the directory, else 0.
    int EXISTINDRIVEPATH(const std::string& path) override;

private:
    std::string caption_;
};

using GdDataSourcePtr = std::shared_ptr<GDDATASOURCE>;

// A directory as the directory tests use it: trailing blanks removed and a
// "\" appended unless it already ends in one ("" becomes "\", the root of
// the current drive).
std::string gdDirectory(const std::string& path);

// 1 when the file exists, else 0.
int gdFileExist(const std::string& dosPath);

}  // namespace korvex
