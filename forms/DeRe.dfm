object DeReForm: TDeReForm
  Left = 300
  Top = 200
  BorderIcons = [biSystemMenu]
  Caption = 'DeReForm'
  ClientWidth = 312
  ClientHeight = 109
  Font.Charset = SHIFTJIS_CHARSET
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = 'ＭＳ Ｐゴシック'
  Font.Style = []
  Position = poScreenCenter
  object Label1: TLabel
    Left = 8
    Top = 8
    Caption = 'Full Path   : '
  end
  object Label5: TLabel
    Left = 74
    Top = 8
  end
  object Label2: TLabel
    Left = 8
    Top = 28
    Caption = 'Old Name  : '
  end
  object Label3: TLabel
    Left = 8
    Top = 50
    Caption = 'New Name : '
  end
  object Edit1: TEdit
    Left = 72
    Top = 48
    Width = 145
    Height = 20
    MaxLength = 256
    TabOrder = 0
  end
  object Label4: TLabel
    Left = 8
    Top = 84
    Caption = 'ファイル名を変更しますか？'
  end
  object Button1: TButton
    Left = 176
    Top = 78
    Width = 57
    Height = 25
    Caption = 'Yes'
    Default = True
    ModalResult = 6
    TabOrder = 1
    OnClick = Button1Click
  end
  object Button2: TButton
    Left = 248
    Top = 78
    Width = 57
    Height = 25
    Cancel = True
    Caption = 'Cancel'
    ModalResult = 2
    TabOrder = 2
  end
end
