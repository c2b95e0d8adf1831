object BlankForm: TBlankForm
  Left = 300
  Top = 200
  BorderStyle = bsDialog
  BorderIcons = [biSystemMenu]
  Caption = '余白の作成'
  ClientWidth = 191
  ClientHeight = 239
  Font.Charset = SHIFTJIS_CHARSET
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = 'ＭＳ Ｐゴシック'
  Font.Style = []
  Position = poScreenCenter
  OnShow = FormShow
  object Label1: TLabel
    Left = 12
    Top = 18
    Caption = '画像の上の余白'
  end
  object Label2: TLabel
    Left = 12
    Top = 52
    Caption = '画像の下の余白'
  end
  object Label3: TLabel
    Left = 12
    Top = 86
    Caption = '画像の左の余白'
  end
  object Label4: TLabel
    Left = 12
    Top = 120
    Caption = '画像の右の余白'
  end
  object Panel2: TPanel
    Left = 112
    Top = 12
    Width = 41
    Height = 24
    BevelOuter = bvLowered
    Caption = '10'
    Color = clWhite
    TabOrder = 0
    OnMouseDown = Panel2MouseDown
  end
  object UpDown1: TUpDown
    Left = 153
    Top = 12
    Width = 16
    Height = 24
    Min = 0
    Max = 5000
    Position = 0
    TabOrder = 1
    Thousands = False
    Wrap = False
    OnClick = UpDown1Click
  end
  object Panel3: TPanel
    Left = 112
    Top = 46
    Width = 41
    Height = 24
    BevelOuter = bvLowered
    Caption = '10'
    Color = clWhite
    TabOrder = 2
    OnMouseDown = Panel3MouseDown
  end
  object UpDown2: TUpDown
    Left = 153
    Top = 46
    Width = 16
    Height = 24
    Min = 0
    Max = 5000
    Position = 0
    TabOrder = 3
    Thousands = False
    Wrap = False
    OnClick = UpDown2Click
  end
  object Panel4: TPanel
    Left = 112
    Top = 80
    Width = 41
    Height = 24
    BevelOuter = bvLowered
    Caption = '10'
    Color = clWhite
    TabOrder = 4
    OnMouseDown = Panel4MouseDown
  end
  object UpDown3: TUpDown
    Left = 153
    Top = 80
    Width = 16
    Height = 24
    Min = 0
    Max = 5000
    Position = 0
    TabOrder = 5
    Thousands = False
    Wrap = False
    OnClick = UpDown3Click
  end
  object Panel5: TPanel
    Left = 112
    Top = 114
    Width = 41
    Height = 24
    BevelOuter = bvLowered
    Caption = '10'
    Color = clWhite
    TabOrder = 6
    OnMouseDown = Panel5MouseDown
  end
  object UpDown4: TUpDown
    Left = 153
    Top = 114
    Width = 16
    Height = 24
    Min = 0
    Max = 5000
    Position = 0
    TabOrder = 7
    Thousands = False
    Wrap = False
    OnClick = UpDown4Click
  end
  object Label5: TLabel
    Left = 12
    Top = 156
    Caption = '余白の色'
  end
  object Panel1: TPanel
    Left = 72
    Top = 150
    Width = 57
    Height = 25
    BevelOuter = bvLowered
    Color = clWhite
    TabOrder = 8
  end
  object Button3: TButton
    Left = 140
    Top = 150
    Width = 33
    Height = 25
    Caption = '...'
    TabOrder = 9
    OnClick = Button3Click
  end
  object Button1: TButton
    Left = 12
    Top = 200
    Width = 73
    Height = 25
    Caption = 'OK'
    Default = True
    TabOrder = 10
    OnClick = Button1Click
  end
  object Button2: TButton
    Left = 104
    Top = 200
    Width = 73
    Height = 25
    Cancel = True
    Caption = 'Cancel'
    ModalResult = 2
    TabOrder = 11
  end
end
