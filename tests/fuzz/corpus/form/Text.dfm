object TextForm: TTextForm
  BorderIcons = [biSystemMenu]
  BorderStyle = bsNone
  ClientWidth = 662
  ClientHeight = 30
  Font.Charset = SHIFTJIS_CHARSET
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = 'ＭＳ Ｐゴシック'
  Font.Style = []
  FormStyle = fsStayOnTop
  Position = poDefaultPosOnly
  OnActivate = FormActivate
  OnClose = FormClose
  OnCloseQuery = FormCloseQuery
  OnCreate = FormCreate
  OnDeactivate = FormDeactivate
  OnShow = FormShow
  object Panel3: TPanel
    Left = 0
    Top = 0
    Width = 662
    Height = 30
    Align = alClient
    BevelInner = bvRaised
    TabOrder = 0
    object Button3: TButton
      Left = 8
      Top = 5
      Width = 40
      Height = 20
      Hint = 'ﾃｷｽﾄのﾌｫﾝﾄの指定'
      ParentShowHint = False
      ShowHint = True
      Caption = 'ﾌｫﾝﾄ'
      TabOrder = 1
      OnClick = Button3Click
    end
    object Edit1: TEdit
      Left = 56
      Top = 5
      Width = 241
      Height = 20
      AutoSelect = False
      TabOrder = 0
      OnChange = Edit1Change
    end
    object Button1: TButton
      Left = 304
      Top = 5
      Width = 40
      Height = 20
      Hint = 'ﾃｷｽﾄの確定'
      ParentShowHint = False
      ShowHint = True
      Caption = '確定'
      TabOrder = 2
      OnMouseDown = Button1MouseDown
    end
    object Button2: TButton
      Left = 352
      Top = 5
      Width = 40
      Height = 20
      Hint = 'ﾃｷｽﾄ入力の終了'
      ParentShowHint = False
      ShowHint = True
      Caption = '閉じる'
      TabOrder = 3
      OnClick = Button2Click
    end
    object Panel1: TPanel
      Left = 400
      Top = 5
      Width = 40
      Height = 20
      Hint = 'ﾃｷｽﾄ色(右ｸﾘｯｸで設定)'
      ParentShowHint = False
      ShowHint = True
      BevelInner = bvLowered
      Color = clBlack
      TabOrder = 4
      OnMouseDown = Panel4MouseDown
    end
    object Panel2: TPanel
      Left = 448
      Top = 5
      Width = 40
      Height = 20
      Hint = '背景色(右ｸﾘｯｸで設定)'
      ParentShowHint = False
      ShowHint = True
      BevelInner = bvLowered
      TabOrder = 5
      OnMouseDown = Panel5MouseDown
    end
    object Panel4: TPanel
      Left = 496
      Top = 3
      Width = 158
      Height = 24
      BevelInner = bvLowered
      BevelOuter = bvNone
      TabOrder = 6
      object CheckBox1: TCheckBox
        Left = 5
        Top = 3
        Width = 102
        Height = 17
        Hint = 'ﾃｷｽﾄのたて書を指定'
        ParentShowHint = False
        ShowHint = True
        Caption = 'たて書  |  間隔 :'
        TabOrder = 0
        OnClick = CheckBox1Click
      end
      object Edit2: TEdit
        Left = 108
        Top = 2
        Width = 30
        Height = 20
        Hint = 'たて書のﾃｷｽﾄの間隔'
        ParentShowHint = False
        ShowHint = True
        TabOrder = 1
        Text = '0'
        OnChange = Edit2Change
      end
      object UpDown1: TUpDown
        Left = 138
        Top = 2
        Width = 15
        Height = 20
        Hint = 'たて書のﾃｷｽﾄの間隔'
        ParentShowHint = False
        ShowHint = True
        Associate = Edit2
        Min = -100
        Max = 100
        Position = 0
        TabOrder = 2
        Wrap = False
        OnClick = UpDown1Click
      end
    end
  end
end
