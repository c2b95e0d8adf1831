object PrintRatioForm: TPrintRatioForm
  Left = 300
  Top = 200
  BorderIcons = [biSystemMenu]
  BorderStyle = bsDialog
  Caption = 'Print Ratio'
  ClientWidth = 145
  ClientHeight = 111
  Font.Charset = SHIFTJIS_CHARSET
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = 'ＭＳ Ｐゴシック'
  Font.Style = []
  Position = poScreenCenter
  OnShow = FormShow
  object Label1: TLabel
    Left = 16
    Top = 12
    Width = 96
    Height = 12
    Caption = 'Input print ratio.'
  end
  object Label2: TLabel
    Left = 104
    Top = 44
    Width = 12
    Height = 12
    Caption = '%'
  end
  object Edit1: TEdit
    Left = 32
    Top = 40
    Width = 49
    Height = 20
    TabOrder = 0
    Text = '50'
  end
  object UpDown1: TUpDown
    Left = 81
    Top = 40
    Width = 15
    Height = 20
    Associate = Edit1
    Min = 2
    Max = 200
    Position = 50
    TabOrder = 1
    Wrap = False
  end
  object Button1: TButton
    Left = 8
    Top = 76
    Width = 57
    Height = 25
    Caption = 'OK'
    Default = True
    ModalResult = 1
    TabOrder = 2
  end
  object Button2: TButton
    Left = 80
    Top = 76
    Width = 57
    Height = 25
    Cancel = True
    Caption = 'Cancel'
    ModalResult = 2
    TabOrder = 3
  end
end
