object ListSizeForm: TListSizeForm
  Left = 300
  Top = 200
  BorderStyle = bsDialog
  Caption = 'サムネイルサイズの変更'
  ClientWidth = 230
  ClientHeight = 159
  Font.Charset = SHIFTJIS_CHARSET
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = 'ＭＳ Ｐゴシック'
  Font.Style = []
  Position = poScreenCenter
  OnShow = FormShow
  object Label1: TLabel
    Left = 8
    Top = 16
    Caption = 'サムネイルのサイズを入力して下さい。'
    Font.Charset = SHIFTJIS_CHARSET
    Font.Color = clWindowText
    Font.Height = -12
    Font.Name = 'ＭＳ Ｐ明朝'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object Edit1: TEdit
    Left = 16
    Top = 40
    Width = 41
    Height = 21
    Font.Charset = SHIFTJIS_CHARSET
    Font.Color = clWindowText
    Font.Height = -13
    Font.Name = 'ＭＳ Ｐ明朝'
    Font.Style = [fsBold]
    ParentFont = False
    TabOrder = 0
    Text = '80'
  end
  object UpDown1: TUpDown
    Left = 57
    Top = 40
    Width = 15
    Height = 21
    Associate = Edit1
    Min = 50
    Max = 5010
    Position = 80
    TabOrder = 1
    Thousands = False
    Wrap = False
  end
  object Label2: TLabel
    Left = 88
    Top = 48
    Caption = '１個のサムネイルサイズ'
    Font.Charset = SHIFTJIS_CHARSET
    Font.Color = clWindowText
    Font.Height = -12
    Font.Name = 'ＭＳ Ｐ明朝'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object Edit2: TEdit
    Left = 16
    Top = 80
    Width = 41
    Height = 21
    Font.Charset = SHIFTJIS_CHARSET
    Font.Color = clWindowText
    Font.Height = -13
    Font.Name = 'ＭＳ Ｐ明朝'
    Font.Style = [fsBold]
    ParentFont = False
    TabOrder = 2
    Text = '700'
  end
  object UpDown2: TUpDown
    Left = 57
    Top = 80
    Width = 15
    Height = 21
    Associate = Edit2
    Min = 50
    Max = 5010
    Position = 700
    TabOrder = 3
    Thousands = False
    Wrap = False
  end
  object Label3: TLabel
    Left = 88
    Top = 88
    Caption = 'トータルのサムネイル幅'
    Font.Charset = SHIFTJIS_CHARSET
    Font.Color = clWindowText
    Font.Height = -12
    Font.Name = 'ＭＳ Ｐ明朝'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object Button1: TButton
    Left = 16
    Top = 120
    Width = 57
    Height = 25
    Caption = 'OK'
    Default = True
    ModalResult = 1
    TabOrder = 4
  end
  object Button2: TButton
    Left = 104
    Top = 120
    Width = 57
    Height = 25
    Cancel = True
    Caption = 'Cancel'
    ModalResult = 2
    TabOrder = 5
  end
end
