// The file controls: a drive combo (mount points), a folder list, a file-mask combo and a
// file list, linked as the class library links them. Paths are bytes; only the lists'
// texts are converted for showing.
#pragma once

#include "vcl/Controls.h"

#include <string>
#include <vector>

namespace vcl {

class TFileListBox;

class TFileListBox : public TWinControl {
public:
    VCL_CLASS(TFileListBox)
    explicit TFileListBox(TComponent* AOwner);
    AnsiString GetDirectory() const { return directory_; }
    void SetDirectory(AnsiString v);
    VCL_PROP(TFileListBox, AnsiString, Directory);
    AnsiString GetMask() const { return mask_; }
    void SetMask(AnsiString v);
    VCL_PROP(TFileListBox, AnsiString, Mask);
    // The names listed, in their order.
    const std::vector<std::string>& Names() const { return names_; }
    // Reads the folder again.
    void Update();
    bool SetProperty(const AnsiString& name, const DfmValue& v, TFormLoader& loader) override;

private:
    AnsiString directory_;
    AnsiString mask_ = "*.*";
    std::vector<std::string> names_;
};

class TDirectoryListBox : public TWinControl {
public:
    VCL_CLASS(TDirectoryListBox)
    explicit TDirectoryListBox(TComponent* AOwner);
    // The folder shown: without a trailing "/" except the root. Setting it makes it the
    // process's current directory, updates the file list and fires OnChange.
    AnsiString GetDirectory() const { return directory_; }
    void SetDirectory(AnsiString v);
    VCL_PROP(TDirectoryListBox, AnsiString, Directory);
    TFileListBox* FileList = nullptr;
    TNotifyEvent OnChange;
    // The rows: the folders from the root down to the one shown, then its subfolders.
    const std::vector<std::string>& Rows() const { return rows_; }
    // Opens a row as a double-click does.
    void OpenRow(int index);
    // Reads the folder again and fires OnChange.
    void Update();
    bool SetProperty(const AnsiString& name, const DfmValue& v, TFormLoader& loader) override;

private:
    void Fill();
    AnsiString directory_;
    std::vector<std::string> rows_;
};

class TDriveComboBox : public TWinControl {
public:
    VCL_CLASS(TDriveComboBox)
    explicit TDriveComboBox(TComponent* AOwner);
    TDirectoryListBox* DirList = nullptr;
    const std::vector<std::string>& Drives() const { return drives_; }
    // Chooses a drive as the user does: its folder list shows its root.
    void Choose(int index);
    bool SetProperty(const AnsiString& name, const DfmValue& v, TFormLoader& loader) override;

private:
    std::vector<std::string> drives_;
};

class TFilterComboBox : public TWinControl {
public:
    VCL_CLASS(TFilterComboBox)
    explicit TFilterComboBox(TComponent* AOwner);
    // Pairs of description and mask, separated by "|".
    AnsiString GetFilter() const { return filter_; }
    void SetFilter(AnsiString v);
    VCL_PROP(TFilterComboBox, AnsiString, Filter);
    AnsiString GetMask() const;
    VCL_READONLY(TFilterComboBox, AnsiString, Mask);
    TFileListBox* FileList = nullptr;
    void Choose(int index);
    bool SetProperty(const AnsiString& name, const DfmValue& v, TFormLoader& loader) override;

private:
    AnsiString filter_;
    std::vector<AnsiString> masks_;
};

// "*.*" matches every name; other masks as the shell matches them, blanks or ";" between several.
bool MatchesMask(const std::string& name, const std::string& mask);

} // namespace vcl
