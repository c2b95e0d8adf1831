object DirectoryListForm: TDirectoryListForm
  Left = 300
  Top = 150
  BorderStyle = bsDialog
  Caption = 'Directory List'
  ClientWidth = 282
  ClientHeight = 327
  Font.Charset = SHIFTJIS_CHARSET
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = 'ＭＳ Ｐゴシック'
  Font.Style = []
  Position = poScreenCenter
  OnCloseQuery = FormCloseQuery
  OnShow = FormShow
  object DriveComboBox1: TDriveComboBox
    Left = 8
    Top = 10
    Width = 145
    Height = 18
    DirList = DirectoryListBox1
    TabOrder = 0
  end
  object DirectoryListBox1: TDirectoryListBox
    Left = 8
    Top = 32
    Width = 145
    Height = 209
    FileList = FileListBox1
    TabOrder = 1
    OnChange = DirectoryListBox1Change
  end
  object FilterComboBox1: TFilterComboBox
    Left = 160
    Top = 8
    Width = 113
    Height = 20
    FileList = FileListBox1
    Filter = '*.*(*.*)|*.*|Bitmap(*.bmp)|*.bmp|Jpeg(*.jpg)|*.jpg|Tiff(*.tif)|*.tif'
    TabOrder = 2
  end
  object FileListBox1: TFileListBox
    Left = 160
    Top = 32
    Width = 113
    Height = 209
    TabOrder = 3
  end
  object Label1: TLabel
    Left = 8
    Top = 248
    Caption = 'ｺﾋﾟｰ先ﾌｫﾙﾀﾞ : '
  end
  object Edit1: TEdit
    Left = 8
    Top = 264
    Width = 265
    Height = 20
    TabOrder = 4
  end
  object Button1: TButton
    Left = 8
    Top = 296
    Width = 57
    Height = 25
    Caption = 'OK'
    Default = True
    ModalResult = 1
    TabOrder = 5
  end
  object Button2: TButton
    Left = 80
    Top = 296
    Width = 57
    Height = 25
    Cancel = True
    Caption = 'Cancel'
    ModalResult = 2
    TabOrder = 6
  end
  object Button3: TButton
    Left = 184
    Top = 296
    Width = 75
    Height = 25
    Hint = 'ﾌｫﾙﾀﾞの作成'
    Caption = 'New Folder'
    ParentShowHint = False
    ShowHint = True
    TabOrder = 7
    OnClick = Button3Click
  end
end
