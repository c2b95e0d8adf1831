object ContrastForm: TContrastForm
  Left = 300
  Top = 200
  BorderStyle = bsDialog
  Caption = 'ｺﾝﾄﾗｽﾄ'
  ClientWidth = 270
  ClientHeight = 200
  Font.Charset = SHIFTJIS_CHARSET
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = 'ＭＳ Ｐゴシック'
  Font.Style = []
  Position = poScreenCenter
  OnCloseQuery = FormCloseQuery
  OnShow = FormShow
  object Label1: TLabel
    Left = 8
    Top = 8
    Caption = 'Brightness'
  end
  object TrackBar1: TTrackBar
    Left = 4
    Top = 22
    Width = 206
    Height = 30
    Max = 100
    Min = -100
    Orientation = trHorizontal
    Frequency = 5
    LineSize = 5
    PageSize = 10
    Position = 0
    TickMarks = tmBottomRight
    OnChange = TrackBar1Change
  end
  object Panel1: TPanel
    Left = 214
    Top = 24
    Width = 49
    Height = 25
    BevelInner = bvLowered
    Caption = '0'
    Font.Charset = SHIFTJIS_CHARSET
    Font.Color = clWindowText
    Font.Height = -12
    Font.Name = 'ＭＳ Ｐゴシック'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object Label3: TLabel
    Left = 8
    Top = 54
    Caption = 'LO                         0                           HI'
  end
  object Label2: TLabel
    Left = 8
    Top = 84
    Caption = 'Darkness'
  end
  object TrackBar2: TTrackBar
    Left = 4
    Top = 98
    Width = 206
    Height = 30
    Max = 100
    Min = -100
    Orientation = trHorizontal
    Frequency = 5
    LineSize = 5
    PageSize = 10
    Position = 0
    TickMarks = tmBottomRight
    OnChange = TrackBar2Change
  end
  object Panel2: TPanel
    Left = 214
    Top = 100
    Width = 49
    Height = 25
    BevelInner = bvLowered
    Caption = '0'
    Font.Charset = SHIFTJIS_CHARSET
    Font.Color = clWindowText
    Font.Height = -12
    Font.Name = 'ＭＳ Ｐゴシック'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object Label4: TLabel
    Left = 8
    Top = 130
    Caption = 'LO                         0                           HI'
  end
  object Button1: TButton
    Left = 56
    Top = 162
    Width = 75
    Height = 25
    Caption = 'OK'
    Default = True
    ModalResult = 1
  end
  object Button2: TButton
    Left = 140
    Top = 162
    Width = 75
    Height = 25
    Cancel = True
    Caption = 'Cancel'
    ModalResult = 2
  end
end
